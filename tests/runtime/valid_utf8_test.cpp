// Outside bytes made into valid UTF-8: good text is kept byte for byte, and each maximal
// invalid sequence and each NUL becomes one replacement character.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/valid_utf8.h"

namespace huruf::test {
namespace {

const std::string R = "\xEF\xBF\xBD";

TEST(ValidUtf8, InvalidSequencesAndNulBecomeReplacementCharacters) {
    struct Row {
        const char* label;
        std::string in, out;
    };
    const std::vector<Row> rows{
        {"ASCII", "https://example.org/a?b=1", "https://example.org/a?b=1"},
        {"Arabic, an emoji, the last code point", "\xD8\xA8\xD8\xA7 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",
         "\xD8\xA8\xD8\xA7 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
        {"NUL", std::string("a\0b", 3), "a" + R + "b"},
        {"a stray continuation byte", "a\x80z", "a" + R + "z"},
        {"a lead byte at the end", "a\xE2\x82", "a" + R},
        {"a lead byte cut by ASCII", "\xE2\x82z", R + "z"},
        {"overlong forms", "\xC0\xAF\xE0\x80\xAF", R + R + R + R + R},
        {"a surrogate half", "\xED\xA0\x80", R + R + R},
        {"past U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"bytes never used", "\xFE\xFF", R + R},
        {"a right-to-left override stays (drivers escape it)", "\xE2\x80\xAE", "\xE2\x80\xAE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(validUtf8(row.in), row.out);
    }
}

}  // namespace
}  // namespace huruf::test
