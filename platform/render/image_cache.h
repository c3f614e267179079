#pragma once
// Pictures as surfaces, made when first drawn: the pack's images by id, bitmaps by
// instance, and tinted copies of either for colour transforms that are not the identity.
// Each is kept while it is drawn, and made again from the pack's pixels (or its file) when drawn again.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/content/content_pack.h"
#include "platform/render/cairo_handles.h"
#include "platform/runtime/colour_transform.h"

namespace huruf {

class Bitmap;

class ImageCache {
public:
    // The pack image's pixels as a surface, from those kept at load or decoded again; null
    // when it has none (it is then drawn as nothing).
    cairo_surface_t* image(const ImageAsset& image);
    cairo_surface_t* bitmap(const Bitmap& bitmap);
    // `source` drawn through `colour`; the source itself for the identity.
    cairo_surface_t* tinted(cairo_surface_t* source, const ColourTransform& colour);
    // Drops the surfaces not used since the previous sweep.
    void sweep();
    // Bytes of the surfaces kept now.
    std::size_t keptBytes() const;
    // How many pack images have been made into surfaces so far, made again ones included.
    std::size_t imagesMade() const { return m_imagesMade; }

private:
    struct Cached {
        SurfacePtr surface;
        bool used = true;
    };
    std::unordered_map<std::string, Cached> m_images;  // null: no pixels
    std::size_t m_imagesMade = 0;
    std::unordered_map<std::uint64_t, Cached> m_bitmaps;
    std::map<std::pair<cairo_surface_t*, std::array<double, 8>>, Cached> m_tinted;
};

// A copy of `source` with every pixel drawn through `colour`.
SurfacePtr tintSurface(cairo_surface_t* source, const ColourTransform& colour);

}  // namespace huruf
