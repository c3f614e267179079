// Draws the web app's icons: the letter ح in white on the app's green, as square PNG files
// of the sizes given, into the folder given (icon-SIZE.png). The letter keeps to the middle
// 60%, so the same picture serves as a maskable icon, which a phone may cut to a circle.
//
//     build/default/tools/huruf_app_icons FOLDER 192 512

#include <pango/pangocairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool drawIcon(const std::string& path, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0x2E / 255.0, 0x7D / 255.0, 0x5B / 255.0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0xFF / 255.0, 0xF8 / 255.0, 0xE7 / 255.0);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Noto Naskh Arabic Bold");
    pango_font_description_set_absolute_size(font, size * 0.5 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "\u062D", -1);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    cairo_move_to(cr, (size - ink.width) / 2.0 - ink.x, (size - ink.height) / 2.0 - ink.y);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: huruf_app_icons FOLDER SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 2048) {
            std::fprintf(stderr, "huruf_app_icons: a size is 16 to 2048 pixels, not %s\n", argv[i]);
            return 2;
        }
        const std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        if (!drawIcon(path, size)) {
            std::fprintf(stderr, "huruf_app_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
