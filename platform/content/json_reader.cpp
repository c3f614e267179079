#include "platform/content/json_reader.h"

#include <bit>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/content/json_document_builder.h"
#include "platform/content/json_syntax_error.h"
#include "platform/content/same_bytes.h"
#include "platform/content/utf8.h"

namespace huruf::content {

namespace {

class Reader {
public:
    Reader(std::string_view text, JsonDocumentBuilder& builder)
        : m_text(text), m_p(text.data()), m_end(m_p + text.size()), m_builder(builder) {}

    JsonReading read() {
        const bool ok = readAll();
        return {ok, m_syntaxErrorAt};
    }

private:
    bool readAll() {
        if (m_p != m_end && static_cast<unsigned char>(*m_p) == 0xEF) {
            if (m_end - m_p < 3 || static_cast<unsigned char>(m_p[1]) != 0xBB || static_cast<unsigned char>(m_p[2]) != 0xBF)
                return refuse(JsonPlace::Value, m_p);
            m_p += 3;  // a byte order mark
        }
        // Containers open now, innermost last. The builder bounds the depth.
        std::vector<char> open;
        skipSpace();
        if (!value(open)) return false;
        while (!open.empty()) {
            skipSpace();
            const bool object = open.back() == '{';
            if (m_p != m_end && *m_p == (object ? '}' : ']')) {
                ++m_p;
                if (!(object ? m_builder.endObject() : m_builder.endArray())) return false;
                open.pop_back();
                m_first = false;
                continue;
            }
            if (!m_first) {
                if (m_p == m_end || *m_p != ',') return refuse(object ? JsonPlace::AfterMember : JsonPlace::AfterElement, m_p);
                ++m_p;
                skipSpace();
            }
            m_first = false;
            if (object && !key()) return false;
            if (!value(open)) return false;
        }
        skipSpace();
        return m_p == m_end || refuse(JsonPlace::AfterRoot, m_p);
    }

    // Refuses the token at `at`, met at `place`, naming its problem. Only ever once a text.
#if defined(__GNUC__)
    [[gnu::cold, gnu::noinline]]
#endif
    bool refuse(JsonPlace place, const char* at) {
        const JsonSyntaxError error = describeJsonSyntaxError(m_text, std::size_t(at - m_text.data()), place);
        return syntaxError(error.position, error.detail);
    }

    bool syntaxError(std::size_t position, const std::string& detail) {
        m_syntaxErrorAt = position;
        return m_builder.fail(m_builder.pointer(true), "not JSON: " + m_builder.describe(position, detail));
    }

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
        if (m_p == m_end || *m_p != '"') return refuse(JsonPlace::Key, m_p);
        const std::string_view expected = m_builder.expectedKey();
        if (!expected.empty() && std::size_t(m_end - m_p) > expected.size() + 1 && m_p[expected.size() + 1] == '"' &&
            sameBytes(m_p + 1, expected.data(), expected.size())) {
            m_p += expected.size() + 2;
            if (!m_builder.expectedKeyFound()) return false;
        } else {
            const char* start = m_p;
            std::string_view k;
            if (!string(k)) return refuse(JsonPlace::Key, start);
            if (!m_builder.key(k)) return false;
        }
        skipSpace();
        if (m_p == m_end || *m_p != ':') return refuse(JsonPlace::Colon, m_p);
        ++m_p;
        skipSpace();
        return true;
    }

    // One value; a container is opened and left for the loop above to fill and close.
    bool value(std::vector<char>& open) {
        if (m_p == m_end) return refuse(JsonPlace::Value, m_p);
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
                const char* start = m_p;
                std::string_view s;
                if (!string(s)) return refuse(JsonPlace::Value, start);
                return m_builder.string(s);
            }
            case 't': return word("true") ? m_builder.boolean(true) : refuse(JsonPlace::Value, m_p);
            case 'f': return word("false") ? m_builder.boolean(false) : refuse(JsonPlace::Value, m_p);
            case 'n': return word("null") ? m_builder.null() : refuse(JsonPlace::Value, m_p);
            default: return number();
        }
    }

    bool word(std::string_view w) {
        if (std::string_view(m_p, std::size_t(m_end - m_p)).substr(0, w.size()) != w) return false;
        m_p += w.size();
        return true;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // A number by the JSON grammar, read as the C library reads the same text, in two quick
    // ways for the common numbers and the library's own conversion for the others.
    bool number() {
        const char* start = m_p;
        double v = 0;
        if (!plainNumber(v)) {
            m_p = start;
            const Exactness read = exactNumber(v);
            if (read == Exactness::Malformed) return refuse(JsonPlace::Value, start);
            if (read == Exactness::Inexact && !convertNumber(start, v)) return false;
        }
        return m_builder.number(v);
    }

    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

    // The common number, at most 19 digits and no exponent, read in one pass; false (and
    // the position left anywhere) for any other, which exactNumber then reads or refuses.
    bool plainNumber(double& v) {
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
        v = double(digits);
        if (fraction > 0) v /= kPowers[fraction];
        if (negative && !(fraction == 0 && digits == 0)) v = -v;
        return true;
    }

    enum class Exactness : std::uint8_t { Exact, Inexact, Malformed };

    // A number whose digits and power of ten are both exact doubles, so that one rounding
    // gives what a correctly rounding conversion of the text gives; Inexact (past its end)
    // for any other number, Malformed where the grammar is broken.
    Exactness exactNumber(double& v) {
        const bool negative = m_p != m_end && *m_p == '-';
        if (negative) ++m_p;
        if (m_p == m_end || !isDigit(*m_p)) return Exactness::Malformed;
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
            if (m_p == m_end || !isDigit(*m_p)) return Exactness::Malformed;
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
            if (m_p == m_end || !isDigit(*m_p)) return Exactness::Malformed;
            int written = 0;
            while (m_p != m_end && isDigit(*m_p)) {
                if (written < 10000) written = written * 10 + (*m_p - '0');
                ++m_p;
            }
            exponent += negativeExponent ? -written : written;
        }
        constexpr std::uint64_t kExact = std::uint64_t(1) << 53;
        if (significant > 19 || digits > kExact) return Exactness::Inexact;
        v = double(digits);
        if (digits != 0) {
            if (exponent < -22 || exponent > 22) return Exactness::Inexact;
            v = exponent < 0 ? v / kPowers[-exponent] : v * kPowers[exponent];
        }
        // An integer, "-0" too, is read as a whole number and so has no sign at zero.
        if (negative && !(integer && digits == 0)) v = -v;
        return Exactness::Exact;
    }

    // A well-formed number from `start` to here that the quick ways cannot read exactly:
    // a whole number as a 64-bit integer when it fits one, any other by strtod, with the
    // decimal point of the C locale in force. A number past the largest double is refused.
    bool convertNumber(const char* start, double& v) {
        const std::string_view written(start, std::size_t(m_p - start));
        std::string number(written);
        const bool whole = number.find_first_of(".eE") == std::string::npos;
        errno = 0;
        if (whole && number[0] != '-') {
            const unsigned long long x = std::strtoull(number.c_str(), nullptr, 10);
            v = double(x);
            if (errno == 0) return true;
        } else if (whole) {
            const long long x = std::strtoll(number.c_str(), nullptr, 10);
            v = double(x);
            if (errno == 0) return true;
        }
        const std::lconv* locale = std::localeconv();
        if (locale && locale->decimal_point && *locale->decimal_point) {
            if (const auto point = number.find('.'); point != std::string::npos) number[point] = *locale->decimal_point;
        }
        v = std::strtod(number.c_str(), nullptr);
        if (std::isfinite(v)) return true;
        return syntaxError(std::size_t(m_p - m_text.data()), jsonNumberOverflow(written));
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

    std::string_view m_text;
    const char* m_p;
    const char* m_end;
    JsonDocumentBuilder& m_builder;
    bool m_first = false;   // the container opened last has no member yet
    std::string m_scratch;  // a string with escapes, decoded
    std::size_t m_syntaxErrorAt = std::string::npos;
};

}  // namespace

JsonReading readJson(std::string_view text, JsonDocumentBuilder& builder) { return Reader(text, builder).read(); }

}  // namespace huruf::content
