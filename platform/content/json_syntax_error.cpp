/*
 * Words the error for a JSON text the reader has refused. The reader passes the offset of the
 * token it stopped at and what it was waiting for there; describeJsonSyntaxError scans that token
 * again and joins the problem found, or the name of a token that does not belong there, with what
 * was expected. The scanner holds only a view of the text and no position, so one instance can
 * scan from several offsets in turn. Positions count characters read, not offsets, so an offending
 * byte at offset 4 gives 5.
 */
#include "platform/content/json_syntax_error.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace huruf::content {

namespace {

enum class Token : std::uint8_t {
    BeginArray, EndArray, BeginObject, EndObject, Colon, Comma, True, False, Null, String, Number, End, Error
};

const char* nameOf(Token token) {
    switch (token) {
        case Token::BeginArray: return "'['";
        case Token::EndArray: return "']'";
        case Token::BeginObject: return "'{'";
        case Token::EndObject: return "'}'";
        case Token::Colon: return "':'";
        case Token::Comma: return "','";
        case Token::True: return "true literal";
        case Token::False: return "false literal";
        case Token::Null: return "null literal";
        case Token::String: return "string literal";
        case Token::Number: return "number literal";
        case Token::End: return "end of input";
        case Token::Error: break;
    }
    return "<parse error>";
}

// AfterElement and AfterMember name the closing bracket alone; the reader reports them once it has
// found neither that bracket nor a comma.
const char* expectedAt(JsonPlace place) {
    switch (place) {
        case JsonPlace::Value: return "'[', '{', or a literal";
        case JsonPlace::Key: return "string literal";
        case JsonPlace::Colon: return "':'";
        case JsonPlace::AfterElement: return "']'";
        case JsonPlace::AfterMember: return "'}'";
        case JsonPlace::AfterRoot: break;
    }
    return "end of input";
}

std::string controlCharacter(unsigned char c) {
    static constexpr std::array<const char*, 32> kNames = {
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT",  "LF",  "VT", "FF", "CR", "SO", "SI",
        "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US"};
    char code[8];
    std::snprintf(code, sizeof code, "%04X", c);
    std::string out = std::string("invalid string: control character U+") + code + " (" + kNames[c] +
                      ") must be escaped to \\u" + code;
    switch (c) {
        case '\b': out += " or \\b"; break;
        case '\t': out += " or \\t"; break;
        case '\n': out += " or \\n"; break;
        case '\f': out += " or \\f"; break;
        case '\r': out += " or \\r"; break;
        default: break;
    }
    return out;
}

// The text read, as an error shows it: control characters written as <U+000A>.
std::string shown(std::string_view read) {
    std::string out;
    out.reserve(read.size());
    for (char c : read) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would compare as negative
        // and UTF-8 text would be written out as control characters.
        if (static_cast<unsigned char>(c) <= 0x1F) {
            char code[12];
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned char>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

// Goes by value through the scanner's methods: scan sets start, then the method for that kind of
// token completes its copy and returns it.
struct Scanned {
    Token token = Token::End;
    std::size_t start = 0;  // the token's first character, after space
    std::size_t end = 0;    // characters read: past its last one, or one past the text when it met the end
    bool resets = false;    // a string or a number: the text read is counted from its start
    std::string problem;    // Token::Error only
};

// One token at a time, read by JSON's grammar character by character, telling where each
// problem was met as a parser that reads one character at a time counts: the offending
// character included, and the end of the text as one character more.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    // Starts at a token or at the space before it. An offset inside a string would have its
    // contents read as tokens of their own.
    Scanned scan(std::size_t from) const {
        Scanned s;
        std::size_t i = from;
        // A byte order mark counts only at the very start; the same byte at the start of a later
        // token is an invalid literal.
        if (from == 0 && at(0) == 0xEF) {
            if (at(1) != 0xBB) return error(s, 1, "invalid BOM; must be 0xEF 0xBB 0xBF if given");
            if (at(2) != 0xBF) return error(s, 2, "invalid BOM; must be 0xEF 0xBB 0xBF if given");
            i = 3;
        }
        while (at(i) == ' ' || at(i) == '\t' || at(i) == '\n' || at(i) == '\r') ++i;
        s.start = i;
        // Right for the one-character tokens, and for the end of the text it gives the one
        // character more: an empty text has start 0 and end 1. Longer tokens and errors set their
        // own end.
        s.end = i + 1;
        switch (at(i)) {
            case -1: s.token = Token::End; return s;
            case '[': s.token = Token::BeginArray; return s;
            case ']': s.token = Token::EndArray; return s;
            case '{': s.token = Token::BeginObject; return s;
            case '}': s.token = Token::EndObject; return s;
            case ':': s.token = Token::Colon; return s;
            case ',': s.token = Token::Comma; return s;
            case 't': return literal(s, "true", Token::True);
            case 'f': return literal(s, "false", Token::False);
            case 'n': return literal(s, "null", Token::Null);
            case '"': return string(s);
            case '-':
            case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
                return number(s);
            default: return error(s, i, "invalid literal");
        }
    }

    // Where the text read up to a token began: at the last string or number before it, or
    // at the start of the text.
    std::size_t readFrom(std::size_t before) const {
        std::size_t last = 0;
        for (std::size_t i = 0;;) {
            const Scanned s = scan(i);
            // Tested before last is updated, so the token at the given offset never counts itself.
            // In "[1, x" the x is at 4, the number at 1 is the last that resets, and the text
            // shown is "1, x".
            if (s.token == Token::End || s.token == Token::Error || s.start >= before) return last;
            if (s.resets) last = s.start;
            i = s.end;
        }
    }

private:
    // The byte at i, or -1 past the end.
    int at(std::size_t i) const { return i < m_text.size() ? static_cast<unsigned char>(m_text[i]) : -1; }

    Scanned error(Scanned s, std::size_t offending, std::string problem) const {
        s.token = Token::Error;
        // An offence at the end of the text has the text's size as its offset, so "[tr" fails at
        // offset 3 and counts 4 characters read.
        s.end = std::min(offending, m_text.size()) + 1;
        s.problem = std::move(problem);
        return s;
    }

    Scanned literal(Scanned s, std::string_view word, Token token) const {
        // The first letter was matched by the switch in scan. What follows the word is not looked
        // at: "truex" gives a true literal, and the x is left for the next scan.
        for (std::size_t k = 1; k < word.size(); ++k)
            if (at(s.start + k) != word[k]) return error(s, s.start + k, "invalid literal");
        s.token = token;
        s.end = s.start + word.size();
        return s;
    }

    static bool isDigit(int c) { return c >= '0' && c <= '9'; }

    Scanned number(Scanned s) const {
        s.resets = true;
        std::size_t j = s.start;
        // The increment runs only after a minus, so either way j is at the first digit from here
        // on.
        if (at(j) == '-' && !isDigit(at(++j))) return error(s, j, "invalid number; expected digit after '-'");
        // A leading zero stands alone, as in the reader. For "[01]" the reader takes the 0 and
        // refuses the 1, which is then named as an unexpected number literal where ']' was
        // expected.
        if (at(j) == '0') ++j;
        else while (isDigit(at(j))) ++j;
        if (at(j) == '.') {
            if (!isDigit(at(++j))) return error(s, j, "invalid number; expected digit after '.'");
            while (isDigit(at(j))) ++j;
        }
        if (at(j) == 'e' || at(j) == 'E') {
            ++j;
            if (at(j) == '+' || at(j) == '-') {
                if (!isDigit(at(++j))) return error(s, j, "invalid number; expected digit after exponent sign");
            } else if (!isDigit(at(j))) {
                return error(s, j, "invalid number; expected '+', '-', or digit after exponent");
            }
            while (isDigit(at(j))) ++j;
        }
        s.token = Token::Number;
        s.end = j;
        return s;
    }

    // Four hex digits from i: their value, or -1 with `bad` at the first that is not one.
    int hex4(std::size_t i, std::size_t& bad) const {
        // Four digits give at most 0xFFFF, so -1 cannot be mistaken for a value. Past the end of
        // the text at() gives -1, which is no digit, so a cut-off escape is reported there.
        int value = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int c = at(i + k);
            value <<= 4;
            if (isDigit(c)) value |= c - '0';
            else if (c >= 'a' && c <= 'f') value |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') value |= c - 'A' + 10;
            else {
                bad = i + k;
                return -1;
            }
        }
        return value;
    }

    Scanned string(Scanned s) const {
        static constexpr const char* kHex = "invalid string: '\\u' must be followed by 4 hex digits";
        static constexpr const char* kHighAlone = "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF";
        static constexpr const char* kLowAlone = "invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF";
        static constexpr const char* kUtf8 = "invalid string: ill-formed UTF-8 byte";
        s.resets = true;
        // At the top of each turn j is at the start of a character or an escape; each branch that
        // goes on moves it past a whole one.
        for (std::size_t j = s.start + 1;;) {
            const int c = at(j);
            if (c == -1) return error(s, j, "invalid string: missing closing quote");
            if (c == '"') {
                s.token = Token::String;
                s.end = j + 1;
                return s;
            }
            if (c == '\\') {
                switch (at(j + 1)) {
                    case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': j += 2; continue;
                    case 'u': break;
                    default: return error(s, j + 1, "invalid string: forbidden character after backslash");
                }
                std::size_t bad = 0;
                const int code = hex4(j + 2, bad);
                if (code < 0) return error(s, bad, kHex);
                // Past the backslash, the u and four digits. A surrogate's fault shows only once
                // its last digit is read, hence j - 1 in the errors below.
                j += 6;
                if (code >= 0xDC00 && code <= 0xDFFF) return error(s, j - 1, kLowAlone);
                if (code >= 0xD800 && code <= 0xDBFF) {
                    if (at(j) != '\\') return error(s, j, kHighAlone);
                    if (at(j + 1) != 'u') return error(s, j + 1, kHighAlone);
                    const int low = hex4(j + 2, bad);
                    if (low < 0) return error(s, bad, kHex);
                    j += 6;
                    if (low < 0xDC00 || low > 0xDFFF) return error(s, j - 1, kHighAlone);
                }
                continue;
            }
            if (c < 0x20) return error(s, j, controlCharacter(static_cast<unsigned char>(c)));
            if (c < 0x80) {
                ++j;
                continue;
            }
            // The allowed range of each byte after the first, by the first.
            int low = 0x80, high = 0xBF, length = 0;
            // C0 and C1 could begin only overlong forms, and F5 and up would pass U+10FFFF, so
            // these are refused outright, as is a continuation byte with no lead. The narrowed
            // ranges bar overlong forms after E0 and F0, surrogates after ED and values past
            // U+10FFFF after F4.
            if (c >= 0xC2 && c <= 0xDF) length = 2;
            else if (c >= 0xE0 && c <= 0xEF) length = 3, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
            else if (c >= 0xF0 && c <= 0xF4) length = 4, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
            else return error(s, j, kUtf8);
            for (int k = 1; k < length; ++k) {
                const int b = at(j + std::size_t(k));
                // A sequence cut off by the end of the text fails here too, as -1 is below any
                // range.
                if (b < low || b > high) return error(s, j + std::size_t(k), kUtf8);
                // Only the second byte has a narrowed range; the third and fourth take the full
                // one.
                low = 0x80, high = 0xBF;
            }
            j += std::size_t(length);
        }
    }

    std::string_view m_text;
};

}  // namespace

JsonSyntaxError describeJsonSyntaxError(std::string_view text, std::size_t from, JsonPlace place) {
    const Scanner scanner(text);
    const Scanned s = scanner.scan(from);
    JsonSyntaxError out;
    out.position = s.end;
    if (s.token == Token::Error) {
        // A broken string or number is shown from its own start; any other bad token is shown with
        // what came before it, back to the last string or number.
        const std::size_t start = s.resets ? s.start : scanner.readFrom(s.start);
        // The position may be one past the text, which has no character to show.
        const std::size_t end = std::min(s.end, text.size());
        out.detail = s.problem + "; last read: '" + shown(text.substr(start, end - start)) + "'";
        if (place != JsonPlace::Value) out.detail += std::string("; expected ") + expectedAt(place);
    } else {
        // The token is well formed but out of place: "[1 2]" gives "unexpected number literal;
        // expected ']'".
        out.detail = std::string("unexpected ") + nameOf(s.token) + "; expected " + expectedAt(place);
    }
    return out;
}

// The reader passes the number as it stands in the text, not its copy, where the locale's decimal
// point may have replaced the dot.
std::string jsonNumberOverflow(std::string_view number) {
    return "[json.exception.out_of_range.406] number overflow parsing '" + std::string(number) + "'";
}

}  // namespace huruf::content
