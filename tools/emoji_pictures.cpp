// Renders colour emoji into square PNG pictures for the default content pack. The glyphs come
// from the Noto Color Emoji font (found through fontconfig, read by FreeType, drawn by Cairo),
// one picture a line of standard input:
//
//     NAME SIZE CODEPOINT      e.g.  apple 128 1F34E
//
//     huruf_emoji_pictures OUT_FOLDER < lines
//
// writes OUT_FOLDER/NAME.png, SIZE x SIZE pixels, the glyph centred in it with a small margin.
// The font's glyphs are bitmaps of one size; each is drawn at that size and scaled to fit, so
// the pictures are as sharp as the font allows. A codepoint the font has no glyph for, a bad
// line or a missing font is an error (exit 1): the pack must not ship an empty square.

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr double kMargin = 0.06;  // of the picture's side, kept clear on every edge
constexpr int kMaxSize = 512;

struct Line {
    std::string name;
    int size = 0;
    unsigned long codepoint = 0;
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

bool validName(const std::string& name) {
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

bool parse(const std::string& text, Line& line) {
    std::istringstream in(text);
    std::string codepoint, rest;
    if (!(in >> line.name >> line.size >> codepoint) || (in >> rest)) return false;
    if (!validName(line.name) || line.size < 8 || line.size > kMaxSize) return false;
    std::size_t used = 0;
    try {
        line.codepoint = std::stoul(codepoint, &used, 16);
    } catch (const std::exception&) {
        return false;
    }
    return used == codepoint.size() && line.codepoint <= 0x10FFFF;
}

std::string emojiFontFile() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Color Emoji"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file, family;
    FcChar8* value = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) family = reinterpret_cast<char*>(value);
    if (match && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<char*>(value);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    // The font is read through FreeType from here on; fontconfig's own memory can go.
    FcFini();
    // fontconfig answers with some font whatever is asked; only the colour font will do.
    return family == "Noto Color Emoji" ? file : std::string();
}

class EmojiFont {
public:
    bool open(const std::string& file) {
        if (FT_Init_FreeType(&m_library) != 0) return false;
        if (FT_New_Face(m_library, file.c_str(), 0, &m_face) != 0) return false;
        // A bitmap font: its one strike is the size its glyphs are drawn at.
        m_pixels = m_face->num_fixed_sizes > 0 ? m_face->available_sizes[0].y_ppem / 64.0 : 109.0;
        m_cairoFace = cairo_ft_font_face_create_for_ft_face(m_face, FT_LOAD_COLOR);
        return cairo_font_face_status(m_cairoFace) == CAIRO_STATUS_SUCCESS;
    }
    ~EmojiFont() {
        if (m_cairoFace) cairo_font_face_destroy(m_cairoFace);
        if (m_face) FT_Done_Face(m_face);
        if (m_library) FT_Done_FreeType(m_library);
    }
    unsigned glyph(unsigned long codepoint) const { return FT_Get_Char_Index(m_face, codepoint); }
    cairo_font_face_t* face() const { return m_cairoFace; }
    double pixels() const { return m_pixels; }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    cairo_font_face_t* m_cairoFace = nullptr;
    double m_pixels = 109;
};

// The glyph drawn at the font's own size on a surface of its ink box alone.
Surface drawGlyph(const EmojiFont& font, unsigned index, cairo_text_extents_t& ink) {
    Surface probe(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), cairo_surface_destroy);
    Context measure(cairo_create(probe.get()), cairo_destroy);
    cairo_set_font_face(measure.get(), font.face());
    cairo_set_font_size(measure.get(), font.pixels());
    cairo_glyph_t glyph{index, 0, 0};
    cairo_glyph_extents(measure.get(), &glyph, 1, &ink);
    const int width = std::max(1, int(ink.width + 0.999)), height = std::max(1, int(ink.height + 0.999));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_font_face(cr.get(), font.face());
    cairo_set_font_size(cr.get(), font.pixels());
    glyph.x = -ink.x_bearing;
    glyph.y = -ink.y_bearing;
    cairo_show_glyphs(cr.get(), &glyph, 1);
    cairo_surface_flush(surface.get());
    return surface;
}

// True when any pixel of the surface is not fully transparent.
bool hasInk(cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x)
            if (row[x] >> 24) return true;
    }
    return false;
}

bool render(const EmojiFont& font, const Line& line, const std::string& folder) {
    const unsigned index = font.glyph(line.codepoint);
    if (index == 0) {
        std::cerr << "huruf_emoji_pictures: the emoji font has no glyph for U+" << std::hex << std::uppercase
                  << line.codepoint << std::dec << " (" << line.name << ")\n";
        return false;
    }
    cairo_text_extents_t ink;
    Surface glyph = drawGlyph(font, index, ink);
    if (ink.width <= 0 || ink.height <= 0 || !hasInk(glyph.get())) {
        std::cerr << "huruf_emoji_pictures: U+" << std::hex << std::uppercase << line.codepoint << std::dec
                  << " (" << line.name << ") draws nothing\n";
        return false;
    }
    Surface picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, line.size, line.size), cairo_surface_destroy);
    Context cr(cairo_create(picture.get()), cairo_destroy);
    const double room = line.size * (1 - 2 * kMargin);
    const double scale = room / std::max(ink.width, ink.height);
    cairo_translate(cr.get(), (line.size - ink.width * scale) / 2, (line.size - ink.height * scale) / 2);
    cairo_scale(cr.get(), scale, scale);
    cairo_set_source_surface(cr.get(), glyph.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BEST);
    cairo_paint(cr.get());
    cairo_surface_flush(picture.get());
    const std::string path = folder + "/" + line.name + ".png";
    if (cairo_surface_write_to_png(picture.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "huruf_emoji_pictures: cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: huruf_emoji_pictures OUT_FOLDER < lines of NAME SIZE CODEPOINT\n";
        return 2;
    }
    const std::string file = emojiFontFile();
    EmojiFont font;
    if (file.empty() || !font.open(file)) {
        std::cerr << "huruf_emoji_pictures: the Noto Color Emoji font is not installed "
                     "(scripts/setup installs fonts-noto-color-emoji)\n";
        return 1;
    }
    std::string text;
    int number = 0;
    bool ok = true;
    while (std::getline(std::cin, text)) {
        ++number;
        if (text.empty()) continue;
        Line line;
        if (!parse(text, line)) {
            std::cerr << "huruf_emoji_pictures: line " << number << ": expected NAME SIZE CODEPOINT\n";
            ok = false;
            continue;
        }
        ok = render(font, line, argv[1]) && ok;
    }
    return ok ? 0 : 1;
}
