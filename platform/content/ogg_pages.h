#pragma once
// Ogg pages read in place: the page at an offset, with its checksum verified, and the last
// page of a stream found from the file's end. Nothing is decoded.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace huruf::content {

struct OggPage {
    std::size_t at = 0;          // offset of the page in the file
    std::size_t size = 0;        // header and body
    std::uint8_t flags = 0;      // 1: continues a packet, 2: first page of a stream, 4: last
    std::int64_t granule = -1;   // -1: no packet ends on the page
    std::uint32_t serial = 0;
    std::string_view firstPacket;  // the body up to the end of its first packet, if it ends here
    bool firstPacketComplete = false;
};

// The page that starts at `at`, when it is whole and its checksum holds.
std::optional<OggPage> readOggPage(std::string_view file, std::size_t at);

// The last page of the file that carries a granule position, searched for from the end
// (trailing bytes that are no page are passed over: there a page's checksum must hold).
// The search tries a bounded number of candidates, so a file full of false captures costs
// little; nothing when none is found.
std::optional<OggPage> lastOggPageWithGranule(std::string_view file);

}  // namespace huruf::content
