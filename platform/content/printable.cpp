#include "platform/content/printable.h"

namespace huruf {

namespace {

void appendEscape(std::string& out, unsigned code) {
    static const char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
}

// The bidirectional controls (U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069) at
// text[i], which can make a line show in another order than it reads: their code point, or 0.
unsigned bidiControlAt(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    if (byte(i) == 0xD8 && byte(i + 1) == 0x9C) return 0x061C;
    if (byte(i) != 0xE2) return 0;
    const unsigned code = 0x2000 + ((byte(i + 1) & 0x3Fu) << 6) + (byte(i + 2) & 0x3Fu);
    if ((byte(i + 1) & 0xC0) != 0x80 || (byte(i + 2) & 0xC0) != 0x80) return 0;
    const bool control = code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
                         (code >= 0x2066 && code <= 0x2069);
    return control ? code : 0;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            appendEscape(out, c);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080..U+009F in UTF-8: terminals read some of these as control sequences.
            appendEscape(out, static_cast<unsigned char>(text[++i]));
        } else if (const unsigned bidi = bidiControlAt(text, i)) {
            appendEscape(out, bidi);
            i += bidi == 0x061C ? 1 : 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace huruf
