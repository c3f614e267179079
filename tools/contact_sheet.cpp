// Lays pictures out as a contact sheet: a grid of thumbnails, each captioned under it.
// Reads one picture a line from standard input, `FILE<TAB>CAPTION`, and writes the sheet:
//
//     build/default/tools/huruf_contact_sheet OUT.png [COLUMNS [THUMB_WIDTH]] < list
//
// scripts/shots makes its sheet with it.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Picture {
    std::string file, caption;
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Space around the sheet's edge and between cells, in pixels.
constexpr int kGap = 12;
constexpr int kCaptionHeight = 40;  // two lines of small text
constexpr double kCaptionSize = 11;

int usage() {
    std::cerr << "usage: huruf_contact_sheet OUT.png [COLUMNS [THUMB_WIDTH]] < lines of FILE<TAB>CAPTION\n";
    return 2;
}

void drawCaption(cairo_t* cr, const std::string& caption, double x, double y, double width) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(font, kCaptionSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    // The layout has taken its own copy of the font description, so this one can go at once.
    pango_font_description_free(font);
    pango_layout_set_width(layout, int(width * PANGO_SCALE));
    // A positive height lets the caption wrap until it has filled that space, and only then end in
    // an ellipsis. Pango counts in units of 1/PANGO_SCALE pixel.
    pango_layout_set_height(layout, int(kCaptionHeight * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_text(layout, caption.c_str(), -1);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) return usage();
    const int columns = argc > 2 ? std::atoi(argv[2]) : 6;
    const int thumbWidth = argc > 3 ? std::atoi(argv[3]) : 240;
    // atoi gives 0 for text that is no number, so this rejects that as well. Zero columns would
    // divide by zero below.
    if (columns < 1 || thumbWidth < 16) return usage();

    std::vector<Picture> pictures;
    for (std::string line; std::getline(std::cin, line);) {
        if (line.empty()) continue;
        // Only the first tab splits, so a caption may contain more. Without a tab the whole line
        // is the file and the caption is empty.
        const auto tab = line.find('\t');
        pictures.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
    }
    if (pictures.empty()) {
        std::cerr << "huruf_contact_sheet: no pictures given\n";
        return 2;
    }

    // Every thumbnail keeps the first picture's shape: the stage's.
    Surface first(cairo_image_surface_create_from_png(pictures[0].file.c_str()), cairo_surface_destroy);
    // Cairo reports a failed read through the status of the surface, not a null pointer. The run
    // ends here because the scale and cell size come from this picture.
    if (cairo_surface_status(first.get()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "huruf_contact_sheet: cannot read " << pictures[0].file << '\n';
        return 1;
    }
    const double scale = double(thumbWidth) / cairo_image_surface_get_width(first.get());
    // Rounds to the nearest pixel: a first picture of 1280 by 800 at width 240 has scale 0.1875
    // and height 150.
    const int thumbHeight = int(cairo_image_surface_get_height(first.get()) * scale + 0.5);
    // Fewer pictures than columns make a narrower sheet: 4 pictures of width 240 take 12 + 4 * 252
    // = 1020 pixels.
    const int shown = std::min<int>(columns, int(pictures.size()));
    // Rounds up, so a part-filled last row counts: 13 pictures in 6 columns give 18 / 6 = 3 rows.
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    const int cellHeight = thumbHeight + kCaptionHeight + kGap;
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kGap + shown * (thumbWidth + kGap), kGap + rows * cellHeight),
                  cairo_surface_destroy);
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);

    int failed = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const double x = kGap + double(i % columns) * (thumbWidth + kGap);
        // The division is done in whole numbers before the conversion, which gives the row:
        // picture 7 of 6 columns is in row 1, column 1.
        const double y = kGap + double(i / columns) * cellHeight;
        Surface picture(cairo_image_surface_create_from_png(pictures[i].file.c_str()), cairo_surface_destroy);
        if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) {
            std::cerr << "huruf_contact_sheet: cannot read " << pictures[i].file << '\n';
            // The cell stays blank and the others keep their places; the sheet is still written,
            // but the exit status becomes 1.
            ++failed;
            continue;
        }
        cairo_save(cr);
        // Clipped in sheet pixels, before the scaling, so a picture larger than the first is cut
        // at its cell instead of covering the caption.
        cairo_rectangle(cr, x, y, thumbWidth, thumbHeight);
        cairo_clip(cr);
        // Moving before scaling keeps x and y in sheet pixels; the other way round they would be
        // shrunk too.
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture.get(), 0, 0);
        // The filter belongs to the current source, so it has to be set again after each new
        // source surface.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        // Undoes the clip and the scale, which would otherwise hide and shrink the caption and
        // carry over to the next picture.
        cairo_restore(cr);
        drawCaption(cr, pictures[i].caption, x, y + thumbHeight + 2, thumbWidth);
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(sheet.get(), argv[1]) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "huruf_contact_sheet: cannot write " << argv[1] << '\n';
        return 1;
    }
    return failed ? 1 : 0;
}
