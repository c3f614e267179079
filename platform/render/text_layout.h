#pragma once
// Text laid out by Pango (shaped by HarfBuzz, ordered by the bidirectional algorithm) and
// drawn into a box: wrapped at the box's width, as many lines as the box's height holds
// (the last one ellipsized when there is more), each line aligned left, centre or right in
// the box whatever its script, the block centred in the box's height, ink clipped to it.
// Layouts are made once per text and kept while they are drawn.

#include <pango/pangocairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/content_pack.h"
#include "platform/render/cairo_handles.h"
#include "platform/runtime/colour_transform.h"

namespace huruf {

// One styled run of a text field's HTML text, over bytes [start, end) of its plain text.
struct TextRunStyle {
    std::size_t start = 0, end = 0;
    bool bold = false, italic = false, underline = false;
    std::optional<Colour> colour;
    std::optional<double> size;  // pixels
    bool operator==(const TextRunStyle&) const = default;
};

struct TextBlock {
    const std::string* text = nullptr;
    double width = 0, height = 0, size = 16;
    Align align = Align::Left;
    const std::vector<TextRunStyle>* runs = nullptr;  // optional
};

class TextLayouts {
public:
    TextLayouts();
    ~TextLayouts();
    TextLayouts(const TextLayouts&) = delete;
    TextLayouts& operator=(const TextLayouts&) = delete;
    // The layout of `block` kept under `owner` (a shape or an object serial): made again
    // only when its text, runs or box changed.
    PangoLayout* layout(const void* owner, std::uint64_t serial, const TextBlock& block, const ColourTransform& colour);
    // Draws a layout into the box (x, y, block.width, block.height) of the current user space.
    static void draw(cairo_t* cr, PangoLayout* layout, double x, double y, const TextBlock& block);
    // Drops layouts not used since the previous sweep.
    void sweep();
    std::size_t size() const { return m_entries.size(); }
    // A context on this thread's default font map, set up as every layout's.
    static GObjectPtr<PangoContext> makeContext();

private:
    struct Key {
        const void* owner;
        std::uint64_t serial;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.owner) ^ (std::hash<std::uint64_t>()(k.serial) * 31);
        }
    };
    struct Entry {
        std::string text;
        double width, height, size;
        std::vector<TextRunStyle> runs;
        ColourTransform colour;  // the run colours were transformed with it
        GObjectPtr<PangoLayout> layout;
        bool used = true;
    };
    GObjectPtr<PangoLayout> make(const TextBlock& block, const ColourTransform& colour);
    GObjectPtr<PangoContext> m_context;
    PangoFontDescription* m_font;
    std::unordered_map<Key, Entry, KeyHash> m_entries;
};

}  // namespace huruf
