// The loader's JSON reader against the way the loader used to read content.json
// (json_oracle.h): on every text, broken or not, the same document or the same pointer and
// problem, to the character.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "json_oracle.h"
#include "platform/content/load_limits.h"

namespace huruf::content {
namespace {

void expectSameVerdict(const std::string& text) {
    const std::string difference = verdictDifference(readWithLoader(text), readWithOracle(text));
    EXPECT_TRUE(difference.empty()) << testing::PrintToString(text.size() > 300 ? text.substr(0, 300) + "..." : text)
                                    << "\n      " << difference;
}

// A small pack with something of every kind: escapes, surrogate pairs, raw UTF-8, numbers in
// every form, empty and nested containers, space of every kind.
const std::string kSmallPack = "{\"format\": 1,\r\n\t\"stage\": {\"width\": 640, \"height\": 400, \"fps\": 12},\n"
                               " \"root\": \"Root\", \"sounds\": {\"beep\": {\"tone\": {\"hz\": 660.5, \"seconds\": 2e-1}}},\n"
                               " \"symbols\": {\"Root\": {\"frames\": 6, \"labels\": {\"menu\": 3, \"m\\u00e9\": 4},\n"
                               "  \"layers\": [[{\"shape\": \"text\", \"text\": \"\\\"\\\\\\/\\b\\f\\n\\r\\t \\ud83d\\ude00 حرف ☺\",\n"
                               "   \"x\": -0, \"y\": -12.25, \"width\": 1E2, \"height\": 0.5e+1, \"points\": [[], {}, [[true, false, null]]],\n"
                               "   \"size\": 18446744073709551616, \"big\": -9223372036854775809, \"tiny\": 1e-400}]]}}}\n";

// An array of `count` values, the root counting as one.
std::string tooManyValues(std::uint32_t count) {
    std::string text = "[";
    for (std::uint32_t i = 1; i + 1 < count; ++i) text += "0,";
    return text + "0]";
}

// Every kind of refusal, and its neighbours that are JSON after all, at each place in the
// grammar where it can happen.
TEST(JsonReader, NamesEveryErrorAsTheOracleDoes) {
    const std::string nul(1, '\0');
    const std::vector<std::string> texts = {
        // Nothing, space, and what follows the root value.
        "", " ", " \t\r\n", "\n\n  ", "1 2", "[] []", "{} x", "true false", "\"a\" \"b", "1 -", "[]]", "{}}", "1,",
        // Literals cut short, misspelt or run on, at the root, in arrays and as member values.
        "t", "tr", "tru", "trUe", "f", "fals", "falsy", "n", "nul", "nulL", "truex", "[tru]", "[true, fals]",
        "{\"a\": nul}", "{\"a\": 1, \"b\": tx}", "[null,\n  nil]", "x", "[x]", "@", "[1, @]", "\xC3\xA9", "[\x7F]",
        // Numbers in every broken form, and forms that end early and leave the rest.
        "-", "-x", "[-]", "[- 1]", "01", "[01]", "00", "-01", "1.", "1.x", "[1.]", ".5", "[.5]", "1e", "1E", "1e+",
        "1e-", "1ex", "[1e]", "[1e+]", "1.5e", "+1", "[+1]", "1.2.3", "1e5e", "[1e5.]", "0x10", "[1-2]", "--1",
        "-.5", "[1,]", "[,1]", "[1,,2]", "{\"a\": -}", "{\"a\": 1.}", "1 .5",
        // Numbers that are JSON: exact, inexact, past 64 bits and past a double.
        "[0, -0, -0.0, 0e0, -0e-0, 1e22, 1e23, 123456789012345678901234, 0.1e-5, 9007199254740993]",
        "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]",
        "[1e308, 1.7976931348623157e308, 2.2250738585072014e-308, 4.9e-324, 2e-324, 1e-400, -1e-400]",
        "1e309", "-1e309", "[1e999]", "{\"a\": 1E400}", "[1, 2, 99999999999999999999e300]",
        "{\"a\": [0.5, 1e99999999999]}", std::string(400, '9'), "[-" + std::string(400, '9') + "]",
        // Strings: cut short, with control characters, bad escapes and bad UTF-8.
        "\"", "\"abc", "[\"abc", "{\"a\": \"abc", "{\"abc", "\"a\tb\"", "\"a\nb\"", "[\"\x01\"]", "\"\x1F\"",
        "\"\r\"", "\"\b\"", "\"\f\"", "\"\x0B\"", "\"\\x\"", "\"\\", "\"\\\"", "\"\\a\"", "\"\\U0041\"", "\"\\'\"",
        "\"\\u\"", "\"\\u1\"", "\"\\u12\"", "\"\\u123\"", "\"\\u12G4\"", "\"\\u12", "\"\\uD800\"", "\"\\uD800",
        "\"\\uD800x\"", "\"\\uD800\\\"", "\"\\uD800\\n\"", "\"\\uD800\\u\"", "\"\\uD800\\u12\"", "\"\\uD800\\u0041\"",
        "\"\\uDBFF\\uE000\"", "\"\\uDC00\"", "\"\\uDFFF\\uD800\"", "\"\\ud83d\\ude00\"", "\"\\u0000\"", "[\"a\\u0000b\"]",
        "\"\x80\"", "\"\xBF\"", "\"\xC0\xAF\"", "\"\xC1\xBF\"", "\"\xC2\"", "\"\xC2", "\"\xC2x\"", "\"\xE0\x80\x80\"",
        "\"\xE0\xA0\"", "\"\xE2\x82\"", "\"\xED\xA0\x80\"", "\"\xED\x9F\xBF\"", "\"\xEF\xBF\xBF\"", "\"\xF0\x80\x80\x80\"",
        "\"\xF0\x90\x80\"", "\"\xF4\x8F\xBF\xBF\"", "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\xFF\"",
        "[\"ok\", \"\xE2\x98\"]", "{\"k\xE2\": 1}",
        // Objects: keys that are not strings, colons missing, members not separated.
        "{", "{ ", "{1: 2}", "{\"a\" 1}", "{\"a\"", "{\"a\" ", "{\"a\":", "{\"a\": }", "{\"a\": 1", "{\"a\": 1 \"b\": 2}",
        "{\"a\": 1,}", "{,}", "{\"a\": 1,, \"b\": 2}", "{\"a\"; 1}", "{\"a\"::1}", "{true: 1}", "{[]: 1}", "{\"a\": 1]",
        "{\"a\": [1}", "{\"a\": {\"b\": 1}", "{\"a\": {}, \"b\": {\"c\": [1, 2}]}", "{'a': 1}", "{a: 1}",
        // Arrays: unclosed, closed by the wrong bracket, elements not separated.
        "[", "[ ", "[1", "[1 ", "[1 2]", "[1 true]", "[\"a\" \"b\"]", "[1}", "[[1]", "[[], [[]]", "[{}]]", "[1:2]",
        "[{\"a\": [{\"b\": [1, {\"c\" 2}]}]}]",
        // A byte order mark, whole, broken or alone.
        "\xEF\xBB\xBF[1]", "\xEF\xBB\xBF", "\xEF\xBB\xBF tru", "\xEF\xBB", "\xEF", "\xEFx", "\xEF\xBBx", "\xEF\xBB\xBE[]",
        " \xEF\xBB\xBF[]", "[\xEF\xBB\xBF]",
        // A raw NUL: alone, in a value, right after one, after the root and inside a string.
        nul, nul + "[]", "[]" + nul, "[1]" + nul + "x", "[1," + nul + "]", "[1" + nul, "[tr" + nul + "ue]",
        "\"ab" + nul + "c\"", "{\"a" + nul + "\": 1}", "[1,]" + nul, "[trx" + nul, "1e999" + nul, "[1e999" + nul,
        "[1e999]" + nul, "{\"a\": 1, \"a\": 2}" + nul, "  " + nul, "[\"\t\"" + nul,
        // What the builder refuses: repeated keys, too deep, too long.
        "{\"a\": 1, \"a\": 2}", "{\"a\": {\"x\": 1, \"x\": 2} x", std::string(64, '[') + std::string(64, ']'),
        std::string(65, '[') + std::string(65, ']'), std::string(65, '[') + "x", "{\"a\":" + std::string(70, '{'),
        "[\"" + std::string(kMaxJsonStringBytes, 'a') + "\"]", "[\"" + std::string(kMaxJsonStringBytes + 1, 'a') + "\"]",
        "{\"" + std::string(kMaxJsonStringBytes + 1, 'k') + "\": 1}",
        "[\"" + std::string(kMaxJsonStringBytes + 1, 'a') + "\\n\"]",
        tooManyValues(kMaxJsonValues), tooManyValues(kMaxJsonValues + 1),
        // Space of every kind, and what is not space.
        "\t[\r1\n,\t2 ]\n", "[1,\v2]", "[1,\f2]", "[1,\xC2\xA0" "2]", "\n\n[1,\n  2,\n  x]", "[1,\r\n  x]",
        "{\n  \"a\": \"b\n\"}", "{\"a\": 1}\n\n\n  x",
    };
    for (const std::string& text : texts) expectSameVerdict(text);
}

// "last read" runs from the last string or number that began before the refused token, over
// any literals, brackets and space between: each of these reads from a different place.
TEST(JsonReader, LastReadStartsWhereTheOracleStartsIt) {
    const std::vector<std::string> texts = {
        "[true, false, null, [[{}]], tru]",
        "[\"s\", true, false, tru]",
        "[1.5, true, {}, tru]",
        "{\"key\": true, \"k2\": [null, nul]}",
        "[\"a\\\"b\", tx]",
        "[\"\\u0627\\ud83d\\ude00\", tx]",
        "[1e5, 2E-3, -0, tx]",
        "[\"\t\"]",
        "[\"a\"\n, \t x]",
        "\xEF\xBB\xBF\n [true, x]",
        "[" + std::string(3000, ' ') + "x]",
    };
    for (const std::string& text : texts) expectSameVerdict(text);
}

// Seeded edits of a text: a byte changed, put in or taken out, or a run of bytes repeated,
// from an alphabet of the bytes that matter to the grammar.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : m_random(seed) {}

    std::string mutate(std::string text) {
        static const std::string kBytes = std::string("{}[]:,\"\\/ \t\r\n0123456789-+.eEtrufalsn\x01\x1F\x7F") +
                                          std::string(1, '\0') + "\x80\xBF\xC2\xC3\xD8\xE0\xED\xEF\xF0\xF4\xFFubx";
        const std::uint32_t edits = 1 + below(3);
        for (std::uint32_t n = 0; n < edits; ++n) {
            const std::size_t at = below(static_cast<std::uint32_t>(text.size() + 1));
            const char byte = kBytes[below(static_cast<std::uint32_t>(kBytes.size()))];
            switch (below(5)) {
                case 0:
                case 1:
                    if (at < text.size()) text[at] = byte;
                    break;
                case 2: text.insert(at, 1, byte); break;
                case 3: text.erase(at, 1 + below(3)); break;
                default: {
                    const std::size_t length = std::min<std::size_t>(below(24), text.size() - std::min(at, text.size()));
                    text.insert(at, text.substr(std::min(at, text.size()), length));
                    break;
                }
            }
        }
        return text;
    }

private:
    // Taken from the engine's own numbers, which every standard library gives alike.
    std::uint32_t below(std::uint32_t n) { return n == 0 ? 0 : static_cast<std::uint32_t>(m_random() % n); }
    std::mt19937 m_random;
};

TEST(JsonReader, AgreesWithTheOracleOnMutatedPacks) {
    ASSERT_TRUE(readWithLoader(kSmallPack).ok);
    Mutator mutator(20240611);
    for (int i = 0; i < 4000; ++i) {
        const std::string text = mutator.mutate(kSmallPack);
        SCOPED_TRACE(i);
        expectSameVerdict(text);
        if (HasFailure()) break;
    }
}

// The generated default pack: its every kind of object and string, broken in a few places.
TEST(JsonReader, AgreesWithTheOracleOnTheDefaultPackMutated) {
    std::ifstream in(HURUF_DEFAULT_PACK_JSON, std::ios::binary);
    ASSERT_TRUE(in) << HURUF_DEFAULT_PACK_JSON;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string pack = bytes.str();
    expectSameVerdict(pack);
    Mutator mutator(7);
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        expectSameVerdict(mutator.mutate(pack));
    }
}

}  // namespace
}  // namespace huruf::content
