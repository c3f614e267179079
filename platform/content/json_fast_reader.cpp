#include "platform/content/json_fast_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/content/json_document_builder.h"
#include "platform/content/same_bytes.h"
#include "platform/content/utf8.h"

namespace huruf::content {

namespace {

class FastReader {
public:
    FastReader(std::string_view text, JsonDocumentBuilder& builder) : m_p(text.data()), m_end(m_p + text.size()), m_builder(builder) {}

    bool read() {
        // Containers open now, innermost last. The builder bounds the depth.
        std::vector<char> open;
        skipSpace();
        if (!value(open)) return false;
        while (!open.empty()) {
            skipSpace();
            if (m_p == m_end) return false;
            const bool object = open.back() == '{';
            if (*m_p == (object ? '}' : ']')) {
                ++m_p;
                if (!(object ? m_builder.endObject() : m_builder.endArray())) return false;
                open.pop_back();
                m_first = false;
                continue;
            }
            if (!m_first) {
                if (*m_p != ',') return false;
                ++m_p;
                skipSpace();
            }
            m_first = false;
            if (object && !key()) return false;
            if (!value(open)) return false;
        }
        skipSpace();
        return m_p == m_end;
    }

private:
    void skipSpace() {
        // Compact text has no space at all, and a printed one mostly a single space.
        if (m_p != m_end && static_cast<unsigned char>(*m_p) > ' ') return;
        if (m_end - m_p >= 2 && *m_p == ' ' && static_cast<unsigned char>(m_p[1]) > ' ') {
            ++m_p;
            return;
        }
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) ++m_p;
    }

    // Skips the bytes of a string that need no look, eight at a time, up to the first that
    // does: a quote, a backslash, a control character or part of a UTF-8 sequence. Near the
    // end of the text the bytes are looked at one by one.
    void skipPlainBytes() {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
        // The high bit of each zero byte; a borrow may also mark bytes above the lowest zero,
        // never below it.
        const auto zeros = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
        while (m_end - m_p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, m_p, 8);
            if constexpr (std::endian::native != std::endian::little) return;  // bytes in another order
            const std::uint64_t marks =
                (w & kHighs) | zeros(w ^ (kOnes * '"')) | zeros(w ^ (kOnes * '\\')) | zeros(w & (kOnes * 0xE0));
            if (marks) {
                m_p += std::countr_zero(marks) / 8;
                return;
            }
            m_p += 8;
        }
    }


    // An object member's key and its colon. The key the builder expects is compared in
    // place: it holds no quote, backslash or control character, and is well-formed UTF-8,
    // so the same bytes and a quote after them are that key, read as JSON.
    bool key() {
        if (m_p == m_end || *m_p != '"') return false;
        const std::string_view expected = m_builder.expectedKey();
        if (!expected.empty() && std::size_t(m_end - m_p) > expected.size() + 1 && m_p[expected.size() + 1] == '"' &&
            sameBytes(m_p + 1, expected.data(), expected.size())) {
            m_p += expected.size() + 2;
            if (!m_builder.expectedKeyFound()) return false;
        } else {
            std::string_view k;
            if (!string(k) || !m_builder.key(k)) return false;
        }
        skipSpace();
        if (m_p == m_end || *m_p != ':') return false;
        ++m_p;
        skipSpace();
        return true;
    }

    // One value; a container is opened and left for the loop above to fill and close.
    bool value(std::vector<char>& open) {
        if (m_p == m_end) return false;
        switch (*m_p) {
            case '{':
            case '[': {
                const bool object = *m_p++ == '{';
                if (!(object ? m_builder.startObject() : m_builder.startArray())) return false;
                open.push_back(object ? '{' : '[');
                m_first = true;
                return true;
            }
            case '"': {
                std::string_view s;
                return string(s) && m_builder.string(s);
            }
            case 't': return word("true") && m_builder.boolean(true);
            case 'f': return word("false") && m_builder.boolean(false);
            case 'n': return word("null") && m_builder.null();
            default: return number();
        }
    }

    bool word(std::string_view w) {
        if (std::string_view(m_p, std::size_t(m_end - m_p)).substr(0, w.size()) != w) return false;
        m_p += w.size();
        return true;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // A number by the JSON grammar, converted exactly: integers up to 2^53, and decimals whose
    // digits and power of ten are both exact doubles, so one rounding gives what a correctly
    // rounding conversion of the text gives. Other numbers are refused.
    bool number() {
        const char* start = m_p;
        if (plainNumber()) return true;
        m_p = start;
        return exactNumber();
    }

    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

    // The common number, at most 19 digits and no exponent, read in one pass; false (and
    // the position left anywhere) for any other, which exactNumber then reads or refuses.
    bool plainNumber() {
        const bool negative = m_p != m_end && *m_p == '-';
        if (negative) ++m_p;
        const char* first = m_p;
        std::uint64_t digits = 0;
        if (m_p != m_end && *m_p == '0') {
            ++m_p;
        } else {
            while (m_p != m_end && isDigit(*m_p)) digits = digits * 10 + std::uint64_t(*m_p++ - '0');
        }
        if (m_p == first) return false;
        std::ptrdiff_t count = m_p - first, fraction = 0;
        if (m_p != m_end && *m_p == '.') {
            const char* point = ++m_p;
            while (m_p != m_end && isDigit(*m_p)) digits = digits * 10 + std::uint64_t(*m_p++ - '0');
            fraction = m_p - point;
            if (fraction == 0) return false;
            count += fraction;
        }
        if (count > 19 || (m_p != m_end && (*m_p == 'e' || *m_p == 'E'))) return false;
        if (digits > (std::uint64_t(1) << 53) || fraction > 22) return false;
        double v = double(digits);
        if (fraction > 0) v /= kPowers[fraction];
        if (negative && !(fraction == 0 && digits == 0)) v = -v;
        return m_builder.number(v);
    }

    bool exactNumber() {
        const bool negative = m_p != m_end && *m_p == '-';
        if (negative) ++m_p;
        if (m_p == m_end || !isDigit(*m_p)) return false;
        std::uint64_t digits = 0;
        int significant = 0, exponent = 0;
        auto take = [&](char c) {
            if (digits == 0 && c == '0') return;
            if (++significant <= 19) digits = digits * 10 + std::uint64_t(c - '0');
        };
        if (*m_p == '0') {
            ++m_p;
        } else {
            while (m_p != m_end && isDigit(*m_p)) take(*m_p++);
        }
        bool integer = true;
        if (m_p != m_end && *m_p == '.') {
            integer = false;
            ++m_p;
            if (m_p == m_end || !isDigit(*m_p)) return false;
            while (m_p != m_end && isDigit(*m_p)) {
                take(*m_p++);
                --exponent;
            }
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            integer = false;
            ++m_p;
            const bool negativeExponent = m_p != m_end && *m_p == '-';
            if (m_p != m_end && (*m_p == '-' || *m_p == '+')) ++m_p;
            if (m_p == m_end || !isDigit(*m_p)) return false;
            int written = 0;
            while (m_p != m_end && isDigit(*m_p)) {
                if (written < 10000) written = written * 10 + (*m_p - '0');
                ++m_p;
            }
            exponent += negativeExponent ? -written : written;
        }
        constexpr std::uint64_t kExact = std::uint64_t(1) << 53;
        if (significant > 19 || digits > kExact) return false;
        double v = double(digits);
        if (digits != 0) {
            if (exponent < -22 || exponent > 22) return false;
            v = exponent < 0 ? v / kPowers[-exponent] : v * kPowers[exponent];
        }
        // An integer, "-0" too, is read as a whole number and so has no sign at zero.
        if (negative && !(integer && digits == 0)) v = -v;
        return m_builder.number(v);
    }

    // A string after its opening quote; the view is into the text unless it holds escapes.
    bool string(std::string_view& out) {
        ++m_p;
        const char* start = m_p;
        while (true) {
            skipPlainBytes();
            if (m_p == m_end) return false;
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                out = std::string_view(start, std::size_t(m_p - start));
                ++m_p;
                return true;
            }
            if (c == '\\') break;
            if (c < 0x20) return false;
            if (c < 0x80) {
                ++m_p;
            } else if (c >= 0xC2 && c <= 0xDF && m_end - m_p >= 2 && (static_cast<unsigned char>(m_p[1]) & 0xC0) == 0x80) {
                m_p += 2;  // the common two-byte sequence (Arabic letters), checked in place
            } else if (!utf8()) {
                return false;
            }
        }
        m_scratch.assign(start, std::size_t(m_p - start));
        while (true) {
            if (m_p == m_end) return false;
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                out = m_scratch;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!escape()) return false;
            } else if (c < 0x80) {
                m_scratch += char(c);
                ++m_p;
            } else {
                const char* from = m_p;
                if (!utf8()) return false;
                m_scratch.append(from, std::size_t(m_p - from));
            }
        }
    }

    // One well-formed UTF-8 sequence of two to four bytes: no overlong forms, no surrogates,
    // nothing past U+10FFFF.
    bool utf8() {
        const auto byte = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(m_p[i]); };
        const auto c = byte(0);
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c >= 0xE0 && c <= 0xEF) length = 3, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
        else if (c >= 0xF0 && c <= 0xF4) length = 4, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
        else return false;
        if (m_end - m_p < length) return false;
        if (byte(1) < low || byte(1) > high) return false;
        for (int i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        m_p += length;
        return true;
    }

    bool hex4(std::uint32_t& out) {
        if (m_end - m_p < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *m_p++;
            out <<= 4;
            if (isDigit(c)) out |= std::uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f') out |= std::uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') out |= std::uint32_t(c - 'A' + 10);
            else return false;
        }
        return true;
    }

    bool escape() {
        ++m_p;
        if (m_p == m_end) return false;
        const char c = *m_p++;
        switch (c) {
            case '"': m_scratch += '"'; return true;
            case '\\': m_scratch += '\\'; return true;
            case '/': m_scratch += '/'; return true;
            case 'b': m_scratch += '\b'; return true;
            case 'f': m_scratch += '\f'; return true;
            case 'n': m_scratch += '\n'; return true;
            case 'r': m_scratch += '\r'; return true;
            case 't': m_scratch += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        std::uint32_t code = 0;
        if (!hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u') return false;
            m_p += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(m_scratch, code);
        return true;
    }

    const char* m_p;
    const char* m_end;
    JsonDocumentBuilder& m_builder;
    bool m_first = false;   // the container opened last has no member yet
    std::string m_scratch;  // a string with escapes, decoded
};

}  // namespace

bool readJsonFast(std::string_view text, JsonDocumentBuilder& builder) { return FastReader(text, builder).read(); }

}  // namespace huruf::content
