// content.json's reading: whatever text the reader takes must give the document nlohmann's
// JSON parser gives, and it must refuse what that parser refuses. Each row is compared with
// nlohmann's own reading of the text (json_reader_test.cpp compares the messages).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/content_loader.h"
#include "platform/content/json_document.h"
#include "platform/content/json_document_builder.h"
#include "platform/content/json_reader.h"

namespace huruf::content {
namespace {

using Json = nlohmann::json;

// Compares a document node with nlohmann's value, numbers bit for bit (so -0 counts).
// A copy of a text in a buffer of its own size, so that a read past its end is one past the
// buffer (which the sanitizer build catches).
struct ExactBuffer {
    explicit ExactBuffer(const std::string& written) : bytes(std::make_unique<char[]>(written.size())) {
        std::memcpy(bytes.get(), written.data(), written.size());
        text = std::string_view(bytes.get(), written.size());
    }
    std::unique_ptr<char[]> bytes;
    std::string_view text;
};

void expectSame(const JsonDocument& doc, std::uint32_t index, const Json& expected, const std::string& where) {
    SCOPED_TRACE(where);
    const JsonDocument::Node& n = doc.node(index);
    switch (expected.type()) {
        case Json::value_t::null: EXPECT_EQ(n.type, JsonDocument::Type::Null); break;
        case Json::value_t::boolean:
            ASSERT_EQ(n.type, JsonDocument::Type::Boolean);
            EXPECT_EQ(n.boolean, expected.get<bool>());
            break;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: {
            ASSERT_EQ(n.type, JsonDocument::Type::Number);
            const double want = expected.get<double>();
            EXPECT_EQ(doc.number(n), want);
            EXPECT_EQ(std::signbit(doc.number(n)), std::signbit(want));
            break;
        }
        case Json::value_t::string:
            ASSERT_EQ(n.type, JsonDocument::Type::String);
            EXPECT_EQ(doc.string(n), expected.get<std::string>());
            break;
        case Json::value_t::array: {
            ASSERT_EQ(n.type, JsonDocument::Type::Array);
            ASSERT_EQ(n.count, expected.size());
            std::uint32_t child = n.first;
            for (std::size_t i = 0; i < expected.size(); ++i, child = doc.node(child).next)
                expectSame(doc, child, expected[i], where + "/" + std::to_string(i));
            break;
        }
        case Json::value_t::object: {
            ASSERT_EQ(n.type, JsonDocument::Type::Object);
            ASSERT_EQ(n.count, expected.size());
            for (std::uint32_t child = n.first; child != JsonDocument::kNone; child = doc.node(child).next) {
                const std::string key(doc.key(doc.node(child)));
                ASSERT_TRUE(expected.contains(key)) << key;
                expectSame(doc, child, expected.at(key), where + "/" + key);
            }
            break;
        }
        default: FAIL() << "unexpected value";
    }
}

TEST(JsonDocument, ReadsEveryValueAsNlohmannsParserDoes) {
    const char* const texts[] = {
        // Numbers: exact integers, the edge of exact doubles, zeros with signs, decimals that
        // round, powers of ten on both sides of the exact ones, and numbers past a double.
        "[0, -0, 7, -7, 9007199254740992, 9007199254740993, 18446744073709551615, 18446744073709551616]",
        "[-0.0, 0.0, -0e5, 0e-999, 1.5, -12.25, 0.1, 0.3, 3.14159265358979, 123456789.123456789]",
        "[1e22, 1e23, 1E-22, 1e-23, 2.5e+3, 1.7976931348623157e308, 5e-324, 1e-400, 0.000001, 100000000000000000000]",
        "[12345678901234567890123, 0.12345678901234567890123]",
        // Strings: escapes, surrogate pairs, a NUL written as an escape, and raw UTF-8.
        R"(["", "plain", "\"\\\/\b\f\n\r\t", "\u00e9\u0627\u062D", "\ud83d\ude00", "a\u0000b", "حرف ☺ 😀"])",
        // Containers, empty and nested, with every kind of space between tokens.
        " {\"a\" : [ [], {}, [[1]], {\"b\": {\"c\": null}} ], \"t\":true,\"f\":false}\r\n\t",
        "\xEF\xBB\xBF{\"after a byte order mark\": 1}",
        "\"a lone string\"",
        "-12.5e-1",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const JsonDocument doc = JsonDocument::parse(text, "t.json");
        expectSame(doc, 0, Json::parse(text), "");
    }
}

TEST(JsonDocument, RefusesWhatNlohmannsParserRefuses) {
    const std::string texts[] = {
        "", "   ", "[1,]", "{\"a\":1,}", "[01]", "[1.]", "[.5]", "[-]", "[1e]", "[+1]", "[tru]", "[nul]",
        "{\"a\" 1}", "{1: 2}", "[1 2]", "[1]]", "[1] x", "\"unended", "\"a\tb\"", "\"\\x\"", "\"\\u12\"",
        "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"",
        "\"\xE2\x82\"", "\"\x80\"", "[1e999]", "\xEF\xBB", "{\"a\": 1, \"a\": 2}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(JsonDocument::parse(text, "t.json"), ContentError);
        if (text.find("\"a\": 2") == std::string::npos) {
            EXPECT_FALSE(Json::accept(text));
        }
    }
}

// A key is checked for repeats where its object closes; nested objects that use the same
// keys neither hide a repeat in the object around them nor count as one.
TEST(JsonDocument, RepeatedKeysAreFoundPastNestedObjectsThatUseThem) {
    struct Refused {
        const char* text;
        const char* pointer;
        const char* problem;
    };
    const Refused refused[] = {
        {R"({"a": {"a": 1}, "a": 2})", "/a", "duplicate key \"a\""},
        {R"({"x": [{"y": {"x": 1}}], "x": 2})", "/x", "duplicate key \"x\""},
        {R"({"o": {"k": 1, "n": {"k": 2}, "k": 3}})", "/o/k", "duplicate key \"k\""},
        {R"([{"a": 1}, {"a": 1, "b": {"a": 2}, "a": 3}])", "/1/a", "duplicate key \"a\""},
        {R"({"b": 1, "a": {"b": {"a": 1}}, "a": 2, "b": 3})", "/b", "duplicate key \"b\""},
    };
    for (const Refused& one : refused) {
        SCOPED_TRACE(one.text);
        try {
            JsonDocument::parse(one.text, "t.json");
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.pointer(), one.pointer);
            EXPECT_EQ(e.problem(), one.problem);
        }
    }
    const char* const accepted[] = {
        R"({"a": {"a": {"a": 1}}, "b": {"a": 1, "b": 2}})",
        R"([{"a": 1}, {"a": 2}, {"b": {"a": 3}, "a": 4}])",
        R"({"k": [{"k": [{"k": 1}]}], "n": {"k": 2}})",
    };
    for (const char* text : accepted) {
        SCOPED_TRACE(text);
        const JsonDocument doc = JsonDocument::parse(text, "t.json");
        expectSame(doc, 0, Json::parse(text), "");
    }
}

// The reader skips plain bytes of a string eight at a time: a byte that needs a look, at any
// place in a word and in the last few bytes of the text, is still found and judged as
// nlohmann's parser judges it.
TEST(JsonDocument, TheReaderFindsEveryByteThatNeedsALook) {
    const std::string pieces[] = {"\"", "\\n", "\\u0627", "\t", std::string(1, '\x01'), "\x7F", "\xD8\xB9",
                                  "\xE2\x98\xBA", "\xF0\x9F\x98\x80", "\x80", "\xC0\xAF", "\xD8", "\xED\xA0\x80"};
    for (const std::string& piece : pieces) {
        for (std::size_t before = 0; before <= 17; ++before) {
            for (std::size_t after : {std::size_t(0), std::size_t(3), std::size_t(9)}) {
                const std::string text = "[\"" + std::string(before, 'a') + piece + std::string(after, 'b') + "\"]";
                SCOPED_TRACE(testing::PrintToString(text));
                JsonDocument doc;
                JsonDocumentBuilder builder(doc, text);
                const bool read = readJson(text, builder).ok;
                EXPECT_EQ(read, Json::accept(text));
                if (read) expectSame(doc, 0, Json::parse(text), "");
            }
        }
    }
}

// Keys and strings of every length up to 40, each ending the text: whatever the reader and
// its table of strings look at stays inside the text (the sanitizer build checks).
TEST(JsonDocument, AStringAtTheEndOfTheTextIsReadInsideIt) {
    for (std::size_t length = 0; length <= 40; ++length) {
        for (const char* before : {"{\"", "[\"", "{\"k\": \""}) {
            const std::string written = before + std::string(length, 'k') + "\"";
            SCOPED_TRACE(written);
            const ExactBuffer buffer(written);
            const std::string_view text = buffer.text;
            JsonDocument doc;
            JsonDocumentBuilder builder(doc, text);
            EXPECT_FALSE(readJson(text, builder).ok);
        }
    }
}

// The key an object of one kind had last is compared in place: a key that only starts like
// it, runs on past it, is written with escapes or ends the text is read as JSON reads it,
// and a key that was written with an escaped quote is never taken as plain bytes.
TEST(JsonDocument, AnExpectedKeyIsTakenOnlyWhenTheTextHoldsExactlyIt) {
    const std::string first = R"([{"key": 1, "next": 2}, )";
    const std::string seconds[] = {
        R"({"key": 3, "next": 4}])", R"({"ke": 3, "next": 4}])", R"({"keys": 3, "next": 4}])",
        R"({"k\u0065y": 3, "nex\t": 4}])", R"({"key": 3, "nextt": 4}])", R"({"key": 3, "nex": 4}])",
        R"({"key": 3, "next")", R"({"key": 3, "next)", R"({"key": 3, "nex)", R"({"key)",
    };
    for (const std::string& second : seconds) {
        const std::string written = first + second;
        SCOPED_TRACE(written);
        const ExactBuffer buffer(written);
        const std::string_view text = buffer.text;
        JsonDocument doc;
        JsonDocumentBuilder builder(doc, text);
        const bool read = readJson(text, builder).ok;
        EXPECT_EQ(read, Json::accept(written));
        if (read) expectSame(doc, 0, Json::parse(written), "");
    }
    const std::string quoted = R"([{"a\"b": 1}, {"a\"b": 2}])";
    expectSame(JsonDocument::parse(quoted, "t.json"), 0, Json::parse(quoted), "");
    EXPECT_THROW(JsonDocument::parse(R"([{"a\"b": 1}, {"a"b": 2}])", "t.json"), ContentError);
}

}  // namespace
}  // namespace huruf::content
