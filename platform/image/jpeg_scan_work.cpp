/*
 * Walks a JPEG's markers from the start and adds up its scans and the blocks they visit, decoding
 * no pixels. A frame header fills in component ids and sampling factors, and later scan headers
 * are matched against them, so a scan met before any frame is counted but adds no blocks. The walk
 * ends at the end-of-image marker, at the end of the bytes or where the structure breaks, and the
 * totals so far are returned.
 */
#include "platform/image/jpeg_scan_work.h"

#include <algorithm>
#include <array>

namespace huruf::image {

namespace {

struct Component {
    int id = 0, horizontal = 1, vertical = 1;
};

struct Frame {
    int width = 0, height = 0;
    int maxHorizontal = 1, maxVertical = 1;
    std::array<Component, 4> components{};
    int count = 0;
    // Blocks of 8 x 8 in the component, its sampling taken into account.
    std::uint64_t blocksOf(const Component& c) const {
        // Both divisions round up, so partial blocks count. For width 100 and factor 1 of a
        // maximum 2, w is (100 + 1) / 2 = 50 samples, and (50 + 7) / 8 = 7 blocks across.
        const std::uint64_t w = (std::uint64_t(width) * c.horizontal + maxHorizontal - 1) / maxHorizontal;
        const std::uint64_t h = (std::uint64_t(height) * c.vertical + maxVertical - 1) / maxVertical;
        return ((w + 7) / 8) * ((h + 7) / 8);
    }
};

// 0xC4, 0xC8 and 0xCC lie inside the range but start no frame.
bool isFrameHeader(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: the start, restarts, and TEM.
bool standsAlone(std::uint8_t marker) { return marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

}  // namespace

JpegScanWork jpegScanWork(std::span<const std::uint8_t> bytes) {
    JpegScanWork work;
    Frame frame;
    const std::size_t n = bytes.size();
    std::size_t at = 0;
    while (at + 1 < n) {
        if (bytes[at] != 0xFF) break;
        while (at + 1 < n && bytes[at + 1] == 0xFF) ++at;  // fill bytes
        if (at + 1 >= n) break;
        const std::uint8_t marker = bytes[at + 1];
        at += 2;
        if (marker == 0xD9) break;
        if (standsAlone(marker)) continue;
        if (at + 2 > n) break;
        const std::size_t length = std::size_t(bytes[at]) << 8 | bytes[at + 1];
        // The length includes its own two bytes; below 2, length - 2 would wrap.
        if (length < 2 || at + length > n) break;
        const std::span<const std::uint8_t> segment = bytes.subspan(at + 2, length - 2);
        at += length;
        if (isFrameHeader(marker) && segment.size() >= 6) {
            frame.height = segment[1] << 8 | segment[2];
            frame.width = segment[3] << 8 | segment[4];
            frame.count = std::min<int>(segment[5], int(frame.components.size()));
            for (int c = 0; c < frame.count && std::size_t(6 + 3 * c + 1) < segment.size(); ++c) {
                Component& component = frame.components[std::size_t(c)];
                component.id = segment[std::size_t(6 + 3 * c)];
                // One byte holds both factors: 0x21 gives 2 across, 1 down. Zero becomes 1, so the
                // component still has blocks.
                component.horizontal = std::max(1, segment[std::size_t(7 + 3 * c)] >> 4);
                component.vertical = std::max(1, segment[std::size_t(7 + 3 * c)] & 0x0F);
                frame.maxHorizontal = std::max(frame.maxHorizontal, component.horizontal);
                frame.maxVertical = std::max(frame.maxVertical, component.vertical);
            }
        } else if (marker == 0xDA && !segment.empty()) {
            ++work.scans;
            // Each component takes two bytes, id first; the second bound guards against a count
            // larger than the segment.
            for (std::size_t s = 0; s < segment[0] && 1 + 2 * s < segment.size(); ++s)
                for (int c = 0; c < frame.count; ++c)
                    if (frame.components[std::size_t(c)].id == segment[1 + 2 * s])
                        work.blockVisits += frame.blocksOf(frame.components[std::size_t(c)]);
            // The scan's coded data runs to the next marker: 0xFF followed by neither a
            // stuffed zero nor a restart.
            while (at + 1 < n &&
                   !(bytes[at] == 0xFF && bytes[at + 1] != 0x00 && !(bytes[at + 1] >= 0xD0 && bytes[at + 1] <= 0xD7)))
                ++at;
        }
    }
    return work;
}

}  // namespace huruf::image
