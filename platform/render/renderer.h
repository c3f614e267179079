#pragma once
// Draws the display list into a Cairo image surface: the stage fitted into the output with
// letterbox bands, every item bottom first, then the host's overlay. Between frames
// it redraws only the parts of the output where an item appeared, went, moved or changed;
// layouts and decoded pictures are made once and kept.

#include <cairo.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <vector>

#include "platform/content/content_pack.h"
#include "platform/host/frame_view.h"
#include "platform/render/cairo_handles.h"
#include "platform/render/image_cache.h"
#include "platform/render/pixel_rect.h"
#include "platform/host/stage_fit.h"
#include "platform/render/text_layout.h"
#include "platform/runtime/display_list.h"

namespace huruf {

class Renderer {
public:
    explicit Renderer(const ContentPack& pack);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The output size in pixels (default: the stage's); the next draw redraws everything.
    void setOutputSize(int width, int height);
    // Draws into pixels the caller owns (ARGB32, as pixels() gives them), such as a
    // streaming texture's; they must stay valid until the next output is set. Setting
    // the same pixels again keeps what was drawn in them.
    void setOutputPixels(unsigned char* pixels, int width, int height, int stride);
    void invalidate() { m_full = true; }

    // Draws what `list` shows now. Returns the part of the output it changed (empty when
    // the picture is the same as after the last draw).
    PixelRect draw(const DisplayList& list, const ButtonStates& buttons = {}, const Overlay& overlay = {});
    PixelRect draw(const FrameView& frame) { return draw(*frame.list, frame.buttons, frame.overlay); }

    int width() const { return m_width; }
    int height() const { return m_height; }
    const StageFit& fit() const { return m_fit; }
    // Pixels as 32-bit ARGB words (always opaque) in native byte order, rows `stride()` bytes apart.
    const unsigned char* pixels() const;
    int stride() const;
    cairo_surface_t* surface() const { return m_surface.get(); }
    // Writes the output as a PNG; false when the file cannot be written.
    bool writePng(const std::string& path) const;

    // How much the last draw repainted, for tests and benchmarks.
    std::size_t itemsPaintedLastDraw() const { return m_painted; }
    // Bytes held by the pictures of items kept at the output's scale.
    std::size_t cachedPictureBytes() const { return m_rasterBytes; }
    // How many pack pictures were made ready for drawing so far (each read from the pack).
    std::size_t picturesMade() const { return m_images.imagesMade(); }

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
    PixelRect boundsOf(const DisplayItem& item, int state) const;   // clipped to the stage
    PixelRect extentOf(const DisplayItem& item, int state) const;   // in output pixels, unclipped
    std::vector<PixelRect> damage(const Overlay& overlay) const;
    void paintItem(cairo_t* cr, const DisplayItem& item, int state);
    // The item drawn in its own coordinates (the placement already applied).
    void paintBody(cairo_t* cr, const DisplayItem& item, int state);
    // The item from its cached picture at the output's scale, made on first use; false
    // when it is not cached (too large, mirrored, or the cache is full).
    bool paintCached(cairo_t* cr, const Record& record, const DisplayItem& item);
    void paintShape(cairo_t* cr, const Shape& shape, const ColourTransform& colour);
    void paintSurface(cairo_t* cr, cairo_surface_t* surface, double x, double y, double w, double h,
                      const ColourTransform& colour);
    PixelRect overlayBounds(const Overlay& overlay) const;

    const ContentPack& m_pack;
    int m_width = 0, m_height = 0;
    StageFit m_fit;
    PixelRect m_stageRect;
    void adopt(SurfacePtr surface, int width, int height);
    SurfacePtr m_surface;
    unsigned char* m_external = nullptr;  // the caller's pixels, when drawing into them
    TextLayouts m_text;
    ImageCache m_images;
    struct RasterKey {
        const void* look;  // the shape or the button's symbol; the object for text fields and bitmaps
        std::uint64_t serial;
        int state;
        std::size_t content;
        std::array<double, 4> transform;  // device scale x, y and the fractions of the offset
        std::array<double, 8> colour;
        bool operator==(const RasterKey&) const = default;
    };
    struct RasterKeyHash {
        std::size_t operator()(const RasterKey& k) const;
    };
    struct Raster {
        SurfacePtr surface;
        int left, top;  // of the picture, from the item's whole-pixel origin
        bool used = true;
    };
    std::unordered_map<RasterKey, Raster, RasterKeyHash> m_rasters;
    std::size_t m_rasterBytes = 0;
    std::unordered_map<std::size_t, int> m_rasterCandidates;  // looks drawn afresh, by hash: how often
    std::vector<Record> m_last, m_next;
    Overlay m_lastOverlay;
    bool m_full = true;
    std::uint64_t m_draws = 0;
    std::size_t m_painted = 0;
};

}  // namespace huruf
