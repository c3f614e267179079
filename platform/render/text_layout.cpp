/*
 * Turns blocks of text into Pango layouts, keeps them by owner and serial, and paints them line by
 * line into their boxes. A caller gets a layout from layout(), which reuses the kept one or has
 * make() build it, then passes it to draw() with the same block. The layouts share one context and
 * base font. Each request marks its entry as used, and sweep() drops the entries left unmarked
 * since the sweep before.
 */
#include "platform/render/text_layout.h"

#include <algorithm>

#include "platform/render/fonts.h"

namespace huruf {

namespace {

guint16 channel16(const ColourTransform& t, int channel, std::uint8_t value) {
    // Multiplying by 257 stretches 0..255 over Pango's whole 16-bit range: 255 becomes 65535 and
    // 128 becomes 32896.
    return guint16(t.apply(channel, value) * 257 + 0.5);
}

}  // namespace

GObjectPtr<PangoContext> TextLayouts::makeContext() {
    useTextFontsOnly();
    GObjectPtr<PangoContext> context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    // Unhinted, unrounded metrics: a layout does not depend on the scale it is drawn at,
    // so one layout serves every size of window and the same text draws the same everywhere.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context.get(), options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context.get(), FALSE);
    return context;
}

TextLayouts::TextLayouts() : m_context(makeContext()), m_font(pango_font_description_from_string(kTextFamilies)) {}

TextLayouts::~TextLayouts() {
    m_entries.clear();
    pango_font_description_free(m_font);
}

GObjectPtr<PangoLayout> TextLayouts::make(const TextBlock& block, const ColourTransform& colour) {
    GObjectPtr<PangoLayout> layout(pango_layout_new(m_context.get()));
    PangoFontDescription* font = pango_font_description_copy(m_font);
    // An absolute size is in device units, not points, so the font resolution does not scale it.
    // The copy leaves m_font unchanged for the next layout.
    pango_font_description_set_absolute_size(font, std::max(block.size, 1.0) * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_layout_set_auto_dir(layout.get(), TRUE);
    pango_layout_set_width(layout.get(), int(std::max(block.width, 1.0) * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout.get(), block.text->data(), int(block.text->size()));
    if (block.runs && !block.runs->empty()) {
        PangoAttrList* list = pango_attr_list_new();
        const std::size_t length = block.text->size();
        auto add = [&](PangoAttribute* a, const TextRunStyle& run) {
            // Pango counts attribute indices in bytes, as the runs do; clamping keeps a run from
            // reaching past the text.
            a->start_index = guint(std::min(run.start, length));
            a->end_index = guint(std::min(run.end, length));
            pango_attr_list_insert(list, a);
        };
        for (const TextRunStyle& run : *block.runs) {
            if (run.bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD), run);
            if (run.italic) add(pango_attr_style_new(PANGO_STYLE_ITALIC), run);
            if (run.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), run);
            if (run.size) add(pango_attr_size_new_absolute(int(std::max(*run.size, 1.0) * PANGO_SCALE)), run);
            if (run.colour) {
                const Colour& c = *run.colour;
                add(pango_attr_foreground_new(channel16(colour, 0, c.r), channel16(colour, 1, c.g),
                                              channel16(colour, 2, c.b)),
                    run);
                // Pango keeps foreground alpha as an attribute of its own, so a run's colour takes
                // two.
                add(pango_attr_foreground_alpha_new(channel16(colour, 3, c.a)), run);
            }
        }
        pango_layout_set_attributes(layout.get(), list);
        pango_attr_list_unref(list);
    }
    // Lines past the box's height would be cut off unseen: keep the lines that fit and end
    // the last with an ellipsis, so a label that is too long says so.
    PangoRectangle total;
    pango_layout_get_extents(layout.get(), nullptr, &total);
    const int lines = pango_layout_get_line_count(layout.get());
    if (lines > 1 && double(total.height) / PANGO_SCALE > block.height + 0.5) {
        const double lineHeight = double(total.height) / PANGO_SCALE / lines;
        const int fit = std::max(1, int((block.height + 0.5) / lineHeight));
        pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
        pango_layout_set_height(layout.get(), -fit);
    }
    return layout;
}

PangoLayout* TextLayouts::layout(const void* owner, std::uint64_t serial, const TextBlock& block,
                                 const ColourTransform& colour) {
    static const std::vector<TextRunStyle> kNoRuns;
    const std::vector<TextRunStyle>& runs = block.runs ? *block.runs : kNoRuns;
    // Run colours are baked into the layout's attributes, while other text takes the Cairo source
    // set when it is drawn. A new colour transform therefore forces a new layout only when some
    // run has a colour.
    const bool colouredRuns = std::any_of(runs.begin(), runs.end(), [](const TextRunStyle& r) { return r.colour; });
    // A key seen for the first time gets an entry without a layout, which the first test below
    // sends to make().
    Entry& entry = m_entries[Key{owner, serial}];
    if (!entry.layout || entry.text != *block.text || entry.width != block.width || entry.height != block.height ||
        entry.size != block.size || entry.runs != runs || (colouredRuns && !(entry.colour == colour))) {
        entry.text = *block.text;
        entry.width = block.width;
        entry.height = block.height;
        entry.size = block.size;
        entry.runs = runs;
        entry.colour = colour;
        entry.layout = make(block, colour);
    }
    entry.used = true;
    // The entry still owns the layout: the pointer holds until the block changes under this key or
    // sweep() drops the entry.
    return entry.layout.get();
}

void TextLayouts::draw(cairo_t* cr, PangoLayout* layout, double x, double y, const TextBlock& block) {
    // A clip can only be narrowed, so save and restore give the caller back its own.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, block.width, block.height);
    cairo_clip(cr);
    PangoRectangle total;
    pango_layout_get_extents(layout, nullptr, &total);
    const double blockHeight = double(total.height) / PANGO_SCALE;
    // Centred even when taller than the box (a line bigger than its box shows its middle).
    const double top = y + (block.height - blockHeight) / 2;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_line_get_extents(line, nullptr, &logical);
        const double lineWidth = double(logical.width) / PANGO_SCALE;
        const double free = block.width - lineWidth;
        const double offset = block.align == Align::Left ? 0 : block.align == Align::Center ? free / 2 : free;
        const double baseline = double(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE;
        // Cairo's current point is where the line's baseline begins; subtracting logical.x puts
        // the edge of its logical box, not its origin, at the offset.
        cairo_move_to(cr, x + offset - double(logical.x) / PANGO_SCALE, top + baseline);
        pango_cairo_show_layout_line(cr, line);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    cairo_restore(cr);
}

void TextLayouts::sweep() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // Entries that survive lose their mark and must be requested again before the next sweep
        // to stay.
        if (!it->second.used)
            it = m_entries.erase(it);
        else
            (it++)->second.used = false;
    }
}

}  // namespace huruf
