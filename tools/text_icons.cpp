// Draws the default pack's icons of its own: a few Arabic letters or digits on a cream tile,
// each word in a colour of its own, like a row of alphabet blocks. One icon a line of
// standard input:
//
//     NAME SIZE TEXT           e.g.  letters 80 أ ب ت
//
//     huruf_text_icons OUT_FOLDER < lines
//
// writes OUT_FOLDER/NAME.png, SIZE x SIZE pixels. TEXT is the rest of the line, laid out
// right to left in Noto Naskh Arabic Bold and scaled to fill the tile. A bad line, text that
// is not UTF-8 or a character the fonts cannot draw is an error (exit 1).

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr int kMaxSize = 512;
constexpr double kMargin = 0.06;     // of the side, kept clear around the tile
constexpr double kTextRoom = 0.78;   // of the tile's side, that the text may fill
// The words' colours in turn: deep enough to read on the tile, apart from each other.
constexpr std::array<const char*, 3> kInks = {"#C62828", "#1E7F5C", "#1F5FA8"};

struct Line {
    std::string name;
    int size = 0;
    std::string text;
};

bool validName(const std::string& name) {
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

bool parse(const std::string& text, Line& line) {
    std::istringstream in(text);
    if (!(in >> line.name >> line.size) || !validName(line.name) || line.size < 16 || line.size > kMaxSize)
        return false;
    std::getline(in >> std::ws, line.text);
    return !line.text.empty() && g_utf8_validate(line.text.c_str(), -1, nullptr);
}

// Pango markup of the text: each space-separated word in the next ink.
std::string markup(const std::string& text) {
    std::istringstream words(text);
    std::string out, word;
    for (std::size_t index = 0; words >> word; ++index) {
        char* escaped = g_markup_escape_text(word.c_str(), -1);
        if (!out.empty()) out += ' ';
        out += std::string("<span foreground=\"") + kInks[index % kInks.size()] + "\">" + escaped + "</span>";
        g_free(escaped);
    }
    return out;
}

void roundedTile(cairo_t* cr, double x, double y, double side, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + side - radius, y + radius, radius, -G_PI / 2, 0);
    cairo_arc(cr, x + side - radius, y + side - radius, radius, 0, G_PI / 2);
    cairo_arc(cr, x + radius, y + side - radius, radius, G_PI / 2, G_PI);
    cairo_arc(cr, x + radius, y + radius, radius, G_PI, 3 * G_PI / 2);
    cairo_close_path(cr);
}

bool draw(const Line& line, const std::string& folder) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, line.size, line.size);
    cairo_t* cr = cairo_create(surface);
    const double inset = line.size * kMargin, side = line.size - 2 * inset, border = std::max(1.5, line.size / 40.0);
    roundedTile(cr, inset + border / 2, inset + border / 2, side - border, side * 0.18);
    cairo_set_source_rgb(cr, 0xFF / 255.0, 0xFD / 255.0, 0xF6 / 255.0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0x5A / 255.0, 0x4A / 255.0, 0x3A / 255.0);
    cairo_set_line_width(cr, border);
    cairo_stroke(cr);

    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_context_set_base_dir(pango_layout_get_context(layout), PANGO_DIRECTION_RTL);
    pango_layout_set_auto_dir(layout, FALSE);
    PangoFontDescription* font = pango_font_description_from_string("Noto Naskh Arabic Bold");
    pango_font_description_set_absolute_size(font, 100 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_markup(layout, markup(line.text).c_str(), -1);
    const int unknown = pango_layout_get_unknown_glyphs_count(layout);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    bool ok = unknown == 0 && ink.width > 0 && ink.height > 0;
    if (!ok) {
        std::cerr << "huruf_text_icons: the fonts cannot draw \"" << line.text << "\" (" << line.name << ")\n";
    } else {
        const double room = side * kTextRoom;
        const double scale = room / std::max(ink.width, ink.height);
        cairo_translate(cr, (line.size - ink.width * scale) / 2, (line.size - ink.height * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_move_to(cr, -ink.x, -ink.y);
        pango_cairo_show_layout(cr, layout);
        cairo_surface_flush(surface);
        const std::string path = folder + "/" + line.name + ".png";
        ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
        if (!ok) std::cerr << "huruf_text_icons: cannot write " << path << "\n";
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: huruf_text_icons OUT_FOLDER < lines of NAME SIZE TEXT\n";
        return 2;
    }
    std::string text;
    int number = 0;
    bool ok = true;
    while (std::getline(std::cin, text)) {
        ++number;
        if (text.empty()) continue;
        Line line;
        if (!parse(text, line)) {
            std::cerr << "huruf_text_icons: line " << number << ": expected NAME SIZE TEXT\n";
            ok = false;
            continue;
        }
        ok = draw(line, argv[1]) && ok;
    }
    return ok ? 0 : 1;
}
