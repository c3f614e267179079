#pragma once
// The choice of the next practice round: the weakest and due units first, a new unit when
// the units in play are known, and the letters the child confuses as distractors. The same
// record, day and seed give the same round on every host.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/learning/mastery.h"

namespace huruf::learning {

enum class QuestionKind {
    HearLetter,          // hear a letter's name and tap it
    PictureFirstLetter,  // see a picture and tap the letter its word begins with
    HearSyllable,        // hear a letter with a short vowel and tap it
    TraceShape,          // a shape the child found hard to write: its card opens it to write again
};

struct Option {
    int letter = 0;
    int vowel = -1;  // a short vowel (syllables), or -1
    std::string text() const;
};

struct Question {
    QuestionKind kind = QuestionKind::HearLetter;
    Unit unit;
    int vowel = -1;  // the syllable's vowel
    std::vector<Option> options;
    int answer = 0;  // index into options
};

inline constexpr int kRoundSize = 10;
// Units learnt at once: new ones come in while fewer than this many are being learnt, and
// always when every unit met so far is known. A unit answered this many times and still not
// known stops holding its place (it is still asked, weakest first), so one hard letter
// does not keep the rest of the course away.
inline constexpr int kWorkingSet = 3;
inline constexpr int kAnswersHoldingAPlace = 8;
// The most often one unit is asked in a round.
inline constexpr int kMostPerUnit = 4;

// The units practice asks about, in the order they come in: each letter's name and sound,
// and its short vowels once its sound is known.
bool practised(Aspect aspect);

std::vector<Question> planRound(const Mastery& mastery, int day, std::uint32_t seed, int size = kRoundSize);

// A small generator of our own, so a seed gives the same numbers under every library.
class SeededNumbers {
public:
    explicit SeededNumbers(std::uint32_t seed) : m_state(seed * 2654435761u + 0x9E3779B9u) {}
    std::uint32_t next();
    int below(int n) { return int(next() % std::uint32_t(n)); }

private:
    std::uint32_t m_state;
};

}  // namespace huruf::learning
