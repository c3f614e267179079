#include <array>

#include "activities/letter_clip.h"

namespace huruf {

namespace {

// No letter clip exists for ر, ق, ك, ل, و or ي.
constexpr std::array<LetterRow, 22> kLetters{{
    {"أ_188", "أ", 66},
    {"ب_191", "ب", 51},
    {"ت_194", "ت", 69},
    {"ث_197", "ث", 59},
    {"ج_200", "ج", 76},
    {"ح_203", "ح", 62},
    {"خ_206", "خ", 71},
    {"د_209", "د", 44},
    {"ذ_212", "ذ", 52},
    {"ز_218", "ز", 53},
    {"س_221", "س", 74},
    {"ش_224", "ش", 94},
    {"ص_227", "ص", 98},
    {"ض_230", "ض", 102},
    {"ط_233", "ط", 77},
    {"ظ_236", "ظ", 86},
    {"ع_239", "ع", 56},
    {"غ_242", "غ", 67},
    {"ف_245", "ف", 92},
    {"م_257", "م", 50},
    {"ن_260", "ن", 61},
    {"ه_263", "ه", 95},
}};

}  // namespace

std::span<const LetterRow> letterRows() { return kLetters; }

}  // namespace huruf
