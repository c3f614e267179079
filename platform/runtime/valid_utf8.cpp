#include "platform/runtime/valid_utf8.h"

namespace huruf {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid sequence at the start of `s`, or 0 with `invalid` set to how many
// bytes make up the maximal invalid prefix (at least 1).
std::size_t validSequence(std::string_view s, std::size_t& invalid) {
    const auto at = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
        if (lead == 0xED) high = 0x9F;  // surrogate halves
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong below U+10000
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        invalid = 1;
        return 0;
    }
    std::size_t i = 1;
    for (; i < length && i < s.size(); ++i) {
        const unsigned char c = at(i);
        if (i == 1 ? (c < low || c > high) : !isContinuation(c)) break;
    }
    if (i == length) return length;
    invalid = i;
    return 0;
}

}  // namespace

std::string validUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0) {
            out += kReplacement;
            ++i;
        } else if (c < 0x80) {
            out += char(c);
            ++i;
        } else {
            std::size_t invalid = 0;
            if (const std::size_t n = validSequence(bytes.substr(i), invalid)) {
                out.append(bytes.substr(i, n));
                i += n;
            } else {
                out += kReplacement;
                i += invalid;
            }
        }
    }
    return out;
}

}  // namespace huruf
