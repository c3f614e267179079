/*
 * Turns the pack's images and runtime bitmaps into Cairo surfaces and keeps them, with
 * colour-transformed copies, for as long as they go on being drawn. Each lookup marks its entry
 * used; a sweep drops the unmarked entries and clears the marks on the rest, so an entry is gone
 * by the second sweep after its last use. The pointers handed out stay owned by the cache and may
 * dangle after a sweep.
 */
#include "platform/render/image_cache.h"

#include <cstring>

#include "platform/content/content_loader.h"
#include "platform/render/rgba_surface.h"
#include "platform/runtime/display_object.h"

namespace huruf {

cairo_surface_t* ImageCache::image(const ImageAsset& image) {
    auto it = m_images.find(image.id);
    if (it == m_images.end()) {
        // An image without pixels is kept as a null surface, so its pixels are not asked for again
        // at every draw.
        const std::shared_ptr<const Picture> pixels = picturePixels(image);
        ++m_imagesMade;
        it = m_images
                 .emplace(image.id,
                          Cached{pixels ? surfaceFromRgba(pixels->rgba.data(), pixels->width, pixels->height) : nullptr})
                 .first;
    }
    it->second.used = true;
    return it->second.surface.get();
}

cairo_surface_t* ImageCache::bitmap(const Bitmap& bitmap) {
    auto it = m_bitmaps.find(bitmap.serial());
    if (it == m_bitmaps.end()) {
        const auto& rgba = bitmap.rgba();
        // The copy reads four bytes a pixel, so a buffer too short for its stated size gives a
        // null surface: 10 by 10 pixels need 400 bytes.
        const bool whole = rgba.size() >= std::size_t(std::max(bitmap.pixelWidth(), 0)) * std::max(bitmap.pixelHeight(), 0) * 4;
        it = m_bitmaps
                 .emplace(bitmap.serial(),
                          Cached{whole ? surfaceFromRgba(rgba.data(), bitmap.pixelWidth(), bitmap.pixelHeight()) : nullptr})
                 .first;
    }
    it->second.used = true;
    return it->second.surface.get();
}

cairo_surface_t* ImageCache::tinted(cairo_surface_t* source, const ColourTransform& colour) {
    if (!source || colour == ColourTransform{}) return source;
    // Entries 0 to 3 are the multipliers and 4 to 7 the offsets, so two transforms share a copy
    // only when all eight numbers match.
    std::array<double, 8> key{};
    for (int c = 0; c < 4; ++c) {
        key[std::size_t(c)] = colour.multiplier[std::size_t(c)];
        key[std::size_t(c) + 4] = colour.offset[std::size_t(c)];
    }
    auto it = m_tinted.find({source, key});
    if (it == m_tinted.end()) it = m_tinted.emplace(std::pair{source, key}, Cached{tintSurface(source, colour)}).first;
    it->second.used = true;
    return it->second.surface.get();
}

template <class Map>
static void sweepMap(Map& map) {
    for (auto it = map.begin(); it != map.end();) {
        if (!it->second.used)
            it = map.erase(it);
        else
            (it++)->second.used = false;
    }
}

// Drops the sources not used since the last sweep, with the tinted copies made from them.
template <class Map, class Tinted>
static void sweepSources(Map& map, Tinted& tinted) {
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.used) {
            (it++)->second.used = false;
            continue;
        }
        // Tinted copies are keyed by their source's address. Were they left behind, a later
        // surface allocated at the same address would be drawn with the old picture's copies.
        if (cairo_surface_t* gone = it->second.surface.get())
            for (auto t = tinted.begin(); t != tinted.end();) t = t->first.first == gone ? tinted.erase(t) : std::next(t);
        it = map.erase(it);
    }
}

void ImageCache::sweep() {
    // Tinted copies first: they point at the sources they were made from.
    sweepMap(m_tinted);
    sweepSources(m_bitmaps, m_tinted);
    sweepSources(m_images, m_tinted);
}

std::size_t ImageCache::keptBytes() const {
    std::size_t bytes = 0;
    const auto add = [&bytes](cairo_surface_t* s) {
        if (s) bytes += std::size_t(cairo_image_surface_get_stride(s)) * std::size_t(cairo_image_surface_get_height(s));
    };
    for (const auto& [id, kept] : m_images) add(kept.surface.get());
    for (const auto& [serial, kept] : m_bitmaps) add(kept.surface.get());
    // An identity transform makes no entry here, so its source is not counted twice.
    for (const auto& [key, kept] : m_tinted) add(kept.surface.get());
    return bytes;
}

SurfacePtr tintSurface(cairo_surface_t* source, const ColourTransform& colour) {
    const int width = cairo_image_surface_get_width(source), height = cairo_image_surface_get_height(source);
    SurfacePtr out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(out.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(source);
    cairo_surface_flush(out.get());
    const unsigned char* in = cairo_image_surface_get_data(source);
    unsigned char* dst = cairo_image_surface_get_data(out.get());
    const int inStride = cairo_image_surface_get_stride(source), outStride = cairo_image_surface_get_stride(out.get());
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(in + std::size_t(y) * inStride);
        auto* row = reinterpret_cast<std::uint32_t*>(dst + std::size_t(y) * outStride);
        for (int x = 0; x < width; ++x) {
            // One 32-bit value a pixel: alpha in the top byte, then red, green and blue.
            const std::uint32_t p = src[x];
            const double a = p >> 24;
            // Premultiplied in, straight through the transform, premultiplied out.
            auto straight = [&](int shift) { return a == 0 ? 0.0 : ((p >> shift) & 0xFF) * 255.0 / a; };
            // With alpha 128 and stored red 64, the straight red is 64 * 255 / 128 = 127.5. If the
            // transform keeps red and takes alpha to 64, the red written is 127.5 * 64 / 255 = 32.
            const double na = colour.apply(3, a);
            auto channel = [&](int c, int shift) {
                return std::uint32_t(colour.apply(c, straight(shift)) * na / 255.0 + 0.5);
            };
            row[x] = (std::uint32_t(na + 0.5) << 24) | (channel(0, 16) << 16) | (channel(1, 8) << 8) | channel(2, 0);
        }
    }
    // Cairo has to be told of pixels written directly, or it may go on using what it knew of the
    // surface before.
    cairo_surface_mark_dirty(out.get());
    return out;
}

}  // namespace huruf
