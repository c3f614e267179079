#pragma once
// Paints the host layer's plan of a frame (platform/host/frame_plan.h) into a Cairo image
// surface: the stage fitted into the output with letterbox bands, the planned items bottom
// first, then the host's overlay. The plan says what to paint and which items come from
// bitmaps kept at the output's scale; the renderer keeps those bitmaps, the text layouts
// and the decoded pictures.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/content/content_pack.h"
#include "platform/host/frame_plan.h"
#include "platform/host/frame_view.h"
#include "platform/host/pixel_rect.h"
#include "platform/host/stage_fit.h"
#include "platform/render/cairo_handles.h"
#include "platform/render/image_cache.h"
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
    void invalidate() { m_planner.invalidate(); }

    // Draws what `list` shows now. Returns the part of the output it changed (empty when
    // the picture is the same as after the last draw).
    PixelRect draw(const DisplayList& list, const ButtonStates& buttons = {}, const Overlay& overlay = {});
    PixelRect draw(const FrameView& frame);

    int width() const { return m_planner.width(); }
    int height() const { return m_planner.height(); }
    const StageFit& fit() const { return m_planner.fit(); }
    // Pixels as 32-bit ARGB words (always opaque) in native byte order, rows `stride()` bytes apart.
    const unsigned char* pixels() const;
    int stride() const;
    cairo_surface_t* surface() const { return m_surface.get(); }
    // Writes the output as a PNG; false when the file cannot be written.
    bool writePng(const std::string& path) const;

    // How many items the last draw painted (those hidden left out), for tests and benchmarks.
    std::size_t itemsPaintedLastDraw() const { return m_painted; }
    // Bytes held by the pictures of items kept at the output's scale.
    std::size_t cachedPictureBytes() const { return m_planner.keptBitmapBytes(); }
    // How many pack pictures were made ready for drawing so far (each read from the pack).
    std::size_t picturesMade() const { return m_images.imagesMade(); }

private:
    void paint(const FramePlan& plan, const DisplayList& list, const Overlay& overlay);
    void paintItem(cairo_t* cr, const DisplayItem& item, ButtonLook look);
    // The item drawn in its own coordinates (the placement already applied).
    void paintBody(cairo_t* cr, const DisplayItem& item, ButtonLook look);
    // The item from its bitmap, made first when the plan says so.
    void paintBitmap(cairo_t* cr, const PlannedBitmap& bitmap, const DisplayItem& item, ButtonLook look);
    void paintShape(cairo_t* cr, const Shape& shape, const ColourTransform& colour);
    void paintSurface(cairo_t* cr, cairo_surface_t* surface, double x, double y, double w, double h,
                      const ColourTransform& colour);
    void adopt(SurfacePtr surface, int width, int height);

    const ContentPack& m_pack;
    FramePlanner m_planner;
    SurfacePtr m_surface;
    unsigned char* m_external = nullptr;  // the caller's pixels, when drawing into them
    TextLayouts m_text;
    ImageCache m_images;
    std::unordered_map<std::uint64_t, SurfacePtr> m_bitmaps;  // by the plan's ids
    std::size_t m_painted = 0;
};

}  // namespace huruf
