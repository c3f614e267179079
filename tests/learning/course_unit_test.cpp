// Unit keys as records and files write them, and the letters' texts.

#include <gtest/gtest.h>

#include "platform/learning/course_unit.h"

namespace huruf::learning {
namespace {

TEST(CourseUnit, KeysReadBackAndBadKeysAreRefused) {
    for (int index = 0; index < kUnitCount; ++index) {
        const Unit unit = Unit::fromIndex(index);
        EXPECT_EQ(unitFromKey(unitKey(unit)), unit) << unitKey(unit);
    }
    EXPECT_EQ(unitKey({1, Aspect::ShortVowels}), "1.short");
    for (const char* bad : {"", ".", "28.sound", "-1.sound", "1.", "1.sounds", "x.sound", "1sound", "01x.sound"})
        EXPECT_FALSE(unitFromKey(bad)) << bad;
}

TEST(CourseUnit, LettersAndSyllables) {
    EXPECT_EQ(letterText(1), "ب");
    EXPECT_EQ(letterOf("ي"), 27);
    EXPECT_FALSE(letterOf("بَ"));
    EXPECT_EQ(syllableText(1, 0), "بَ");
    EXPECT_EQ(syllableText(1, 1), "بُ");
    EXPECT_EQ(syllableText(1, 2), "بِ");
    EXPECT_EQ(lookAlikes(1), std::vector<int>({2, 3, 24}));  // ب: ت ث, and ن of the same tooth
    EXPECT_EQ(lookAlikes(24), std::vector<int>({1}));
    EXPECT_TRUE(lookAlikes(0).empty());
}

}  // namespace
}  // namespace huruf::learning
