#include "platform/content/ogg_pages.h"

#include <array>
#include <string.h>

namespace huruf::content {

namespace {

constexpr std::size_t kHeaderBytes = 27;
// A damaged or padded end may hold a few false captures; a real last page is found long
// before this many have been checked.
constexpr int kMaxCandidates = 64;

// The Ogg checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, starting from zero.
const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

std::uint32_t checksumOf(std::string_view bytes, std::uint32_t crc) {
    const auto& table = crcTable();
    for (const char c : bytes) crc = (crc << 8) ^ table[((crc >> 24) ^ static_cast<unsigned char>(c)) & 0xFF];
    return crc;
}

// The checksum field itself counts as zeros.
std::uint32_t pageChecksum(std::string_view page) {
    constexpr char kZeros[4] = {0, 0, 0, 0};
    std::uint32_t crc = checksumOf(page.substr(0, 22), 0);
    crc = checksumOf(std::string_view(kZeros, 4), crc);
    return checksumOf(page.substr(26), crc);
}

std::uint64_t littleEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + std::size_t(i)]);
    return v;
}

// The page at `at` when it is whole; its checksum is verified when `verify` is set.
std::optional<OggPage> parsePage(std::string_view file, std::size_t at, bool verify) {
    if (at > file.size() || file.size() - at < kHeaderBytes) return std::nullopt;
    const std::string_view rest = file.substr(at);
    if (rest.substr(0, 4) != "OggS" || rest[4] != 0) return std::nullopt;
    const std::size_t segments = static_cast<unsigned char>(rest[26]);
    if (rest.size() < kHeaderBytes + segments) return std::nullopt;
    std::size_t body = 0, firstPacket = 0;
    bool firstEnds = false;
    for (std::size_t i = 0; i < segments; ++i) {
        const std::size_t lacing = static_cast<unsigned char>(rest[kHeaderBytes + i]);
        body += lacing;
        if (!firstEnds) {
            firstPacket += lacing;
            firstEnds = lacing < 255;
        }
    }
    const std::size_t size = kHeaderBytes + segments + body;
    if (rest.size() < size) return std::nullopt;
    if (verify && pageChecksum(rest.substr(0, size)) != littleEndian(rest, 22, 4)) return std::nullopt;
    OggPage page;
    page.at = at;
    page.size = size;
    page.flags = static_cast<std::uint8_t>(rest[5]);
    page.granule = static_cast<std::int64_t>(littleEndian(rest, 6, 8));
    page.serial = static_cast<std::uint32_t>(littleEndian(rest, 14, 4));
    page.firstPacket = rest.substr(kHeaderBytes + segments, firstPacket);
    page.firstPacketComplete = firstEnds;
    return page;
}

// The start of the last capture pattern that begins before `end`.
std::optional<std::size_t> lastCaptureBefore(std::string_view file, std::size_t end) {
    while (end >= 4) {
        const void* found = memrchr(file.data(), 'O', end - 3);
        if (!found) return std::nullopt;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - file.data());
        if (file.substr(at, 4) == "OggS") return at;
        end = at + 3;
    }
    return std::nullopt;
}

}  // namespace

std::optional<OggPage> readOggPage(std::string_view file, std::size_t at) { return parsePage(file, at, true); }

std::optional<OggPage> lastOggPageWithGranule(std::string_view file) {
    int candidates = 0;
    for (std::size_t end = file.size(); candidates < kMaxCandidates; ++candidates) {
        const std::optional<std::size_t> at = lastCaptureBefore(file, end);
        if (!at) break;
        // A page that ends exactly where the file does is taken by its structure; its
        // checksum would cost more than the rest of measuring the file, and a wrong length
        // is caught when the sound is decoded. Anywhere else, the checksum decides.
        std::optional<OggPage> page = parsePage(file, *at, false);
        if (page && page->at + page->size != file.size()) page = parsePage(file, *at, true);
        if (page && page->granule != -1) return page;
        end = *at + 3;  // the next capture starts before this one
    }
    return std::nullopt;
}

}  // namespace huruf::content
