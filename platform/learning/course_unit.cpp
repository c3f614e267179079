/*
 * Turns letters and units into text and back by table lookup. A letter or an aspect is a position
 * in a fixed table, so the order of the tables carries meaning: unitKey writes a letter's index
 * and unitFromKey reads it back. Text that matches no entry gives nothing.
 */
#include "platform/learning/course_unit.h"

#include <algorithm>
#include <charconv>

namespace huruf::learning {

namespace {

constexpr std::array<std::string_view, kLetterCount> kLetters{
    "ا", "ب", "ت", "ث", "ج", "ح", "خ", "د", "ذ", "ر", "ز", "س", "ش", "ص",
    "ض", "ط", "ظ", "ع", "غ", "ف", "ق", "ك", "ل", "م", "ن", "ه", "و", "ي",
};

// Fatha, damma, kasra.
constexpr std::array<std::string_view, kShortVowelCount> kShortVowels{"\u064E", "\u064F", "\u0650"};

// In the order of Aspect, whose value is the index here; unitFromKey turns a position back into an
// Aspect the same way.
constexpr std::array<std::string_view, kAspectCount> kAspectKeys{"sound", "forms", "short", "long", "tanween",
                                                                  "shadda"};

// Groups of letters on one shape, by index.
constexpr std::array<std::array<int, 3>, 10> kShapes{{
    {1, 2, 3}, {4, 5, 6}, {7, 8, -1}, {9, 10, -1}, {11, 12, -1},
    {13, 14, -1}, {15, 16, -1}, {17, 18, -1}, {19, 20, -1}, {24, 1, -1},
}};

}  // namespace

// A letter may sit in two groups and gets the others of both: 1 gives 2, 3 and 24, while 24 gives
// only 1. A letter in no group, such as 0, gives an empty list.
std::vector<int> lookAlikes(int letter) {
    std::vector<int> found;
    for (const auto& shape : kShapes) {
        if (std::find(shape.begin(), shape.end(), letter) == shape.end()) continue;
        // The -1 entries only pad groups of two.
        for (int other : shape)
            if (other >= 0 && other != letter && std::find(found.begin(), found.end(), other) == found.end())
                found.push_back(other);
    }
    return found;
}

std::string_view letterText(int letter) { return kLetters[std::size_t(letter)]; }

std::optional<int> letterOf(std::string_view text) {
    for (int i = 0; i < kLetterCount; ++i)
        if (kLetters[std::size_t(i)] == text) return i;
    return std::nullopt;
}

std::string syllableText(int letter, int vowel) {
    return std::string(letterText(letter)) + std::string(kShortVowels[std::size_t(vowel)]);
}

std::string_view aspectKey(Aspect aspect) { return kAspectKeys[std::size_t(aspect)]; }

std::string unitKey(Unit unit) { return std::to_string(unit.letter) + "." + std::string(aspectKey(unit.aspect)); }

std::optional<Unit> unitFromKey(std::string_view key) {
    const std::size_t dot = key.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    int letter = -1;
    const auto [end, error] = std::from_chars(key.data(), key.data() + dot, letter);
    // The number must fill everything before the dot: "3x.sound", ".sound" and "28.sound" are all
    // refused.
    if (error != std::errc() || end != key.data() + dot || letter < 0 || letter >= kLetterCount) return std::nullopt;
    const std::string_view aspect = key.substr(dot + 1);
    for (int a = 0; a < kAspectCount; ++a)
        if (kAspectKeys[std::size_t(a)] == aspect) return Unit{letter, Aspect(a)};
    return std::nullopt;
}

}  // namespace huruf::learning
