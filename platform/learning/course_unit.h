#pragma once
// The course's units: what a child can know of one letter. A unit is a letter (one of the
// 28, in the alphabet's order) and an aspect of it; the grown-ups' map shows the letters as
// rows and the aspects as columns.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace huruf::learning {

enum class Aspect : std::uint8_t { NameAndSound, Forms, ShortVowels, LongVowels, Tanween, Shadda };

inline constexpr int kLetterCount = 28;
inline constexpr int kAspectCount = 6;
inline constexpr int kUnitCount = kLetterCount * kAspectCount;

struct Unit {
    int letter = 0;  // 0..27
    Aspect aspect = Aspect::NameAndSound;

    // 0..kUnitCount-1: every letter's aspects in the order of the course.
    constexpr int index() const { return letter * kAspectCount + int(aspect); }
    static constexpr Unit fromIndex(int index) { return {index / kAspectCount, Aspect(index % kAspectCount)}; }
    friend constexpr bool operator==(Unit, Unit) = default;
};

// The letter as written alone (UTF-8).
std::string_view letterText(int letter);
// The letter's index for its text, or nothing.
std::optional<int> letterOf(std::string_view text);

// The letters drawn on the same shape as `letter`, told apart by their dots alone (ب ت ث,
// ج ح خ, ...): the distractors a child most often mistakes.
std::vector<int> lookAlikes(int letter);

// The short vowels a syllable puts on a letter: fatha, damma, kasra.
inline constexpr int kShortVowelCount = 3;
std::string syllableText(int letter, int vowel);

// A unit's name in records and files: "3.sound" (letter index, aspect).
std::string unitKey(Unit unit);
std::optional<Unit> unitFromKey(std::string_view key);
std::string_view aspectKey(Aspect aspect);

}  // namespace huruf::learning
