#pragma once
// Draws the display list into a Cairo image surface: the stage fitted into the output with
// letterbox bands, every item bottom first, then the advertising overlay. Between frames
// it redraws only the parts of the output where an item appeared, went, moved or changed;
// layouts and decoded pictures are made once and kept.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/content_pack.h"
#include "platform/render/ad_overlay.h"
#include "platform/render/cairo_handles.h"
#include "platform/render/image_cache.h"
#include "platform/render/pixel_rect.h"
#include "platform/render/stage_fit.h"
#include "platform/render/text_layout.h"
#include "platform/runtime/display_list.h"

namespace huruf {

// Which button the pointer is over and which one it holds down, as the host knows them.
struct ButtonStates {
    const DisplayObject* over = nullptr;
    const DisplayObject* down = nullptr;
};

class Renderer {
public:
    explicit Renderer(const ContentPack& pack);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The output size in pixels (default: the stage's); the next draw redraws everything.
    void setOutputSize(int width, int height);
    void invalidate() { m_full = true; }

    // Draws what `list` shows now. Returns the part of the output it changed (empty when
    // the picture is the same as after the last draw).
    PixelRect draw(const DisplayList& list, const ButtonStates& buttons = {}, const AdOverlay& ads = {});

    int width() const { return m_width; }
    int height() const { return m_height; }
    const StageFit& fit() const { return m_fit; }
    // Pixels as 32-bit xRGB words in native byte order, rows `stride()` bytes apart.
    const unsigned char* pixels() const;
    int stride() const;
    cairo_surface_t* surface() const { return m_surface.get(); }
    // Writes the output as a PNG; false when the file cannot be written.
    bool writePng(const std::string& path) const;

    // How much the last draw repainted, for tests and benchmarks.
    std::size_t itemsPaintedLastDraw() const { return m_painted; }

private:
    struct Record {
        std::uint64_t serial;   // the object's
        const void* what;       // the clip's shape, or null for the object itself
        int state;              // a button's up (0), over (1) or down (2)
        std::size_t content;    // what a text field or bitmap shows
        StagePlacement placement;
        ColourTransform colour;
        PixelRect bounds;       // in output pixels, clipped to the stage
        std::size_t index;      // into the list being drawn
        bool sameLook(const Record& o) const;
    };
    Record record(const DisplayItem& item, std::size_t index, const ButtonStates& buttons) const;
    PixelRect boundsOf(const DisplayItem& item, int state) const;
    std::vector<PixelRect> damage(const AdOverlay& ads) const;
    void paintItem(cairo_t* cr, const DisplayItem& item, int state);
    void paintShape(cairo_t* cr, const Shape& shape, const ColourTransform& colour);
    void paintSurface(cairo_t* cr, cairo_surface_t* surface, double x, double y, double w, double h,
                      const ColourTransform& colour);
    PixelRect overlayBounds(const AdOverlay& ads) const;

    const ContentPack& m_pack;
    int m_width = 0, m_height = 0;
    StageFit m_fit;
    PixelRect m_stageRect;
    SurfacePtr m_surface;
    TextLayouts m_text;
    ImageCache m_images;
    std::vector<Record> m_last, m_next;
    AdOverlay m_lastAds;
    bool m_full = true;
    std::uint64_t m_draws = 0;
    std::size_t m_painted = 0;
};

}  // namespace huruf
