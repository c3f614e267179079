#pragma once
// The catalogue of choice boards: for each board class its idle frame and its buttons,
// given as ranges that expand to (button, entry frame, the steps around the go-to).

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/behaviour_jump.h"

namespace huruf {

// The steps a board's click takes around its showFrame of the entry; the entry gives the
// frame.
inline constexpr JumpOptions kSilenceViaFrame1{.stopSoundsBefore = true, .viaFrame1 = true};
inline constexpr JumpOptions kViaFrame1{.viaFrame1 = true};
inline constexpr JumpOptions kSilenceFirst{.stopSoundsBefore = true};
inline constexpr JumpOptions kSilenceAroundViaFrame1{.stopSoundsBefore = true, .viaFrame1 = true, .stopSoundsAfter = true};

// Buttons named by consecutive letters (`a`..`h`, or `ab`..`jb` with a suffix) or by
// consecutive zero-padded numbers (`aa01`..`aa28`), leading to consecutive frames.
struct ButtonRange {
    enum class Kind { Letters, Numbers };
    Kind kind = Kind::Letters;
    std::string_view prefix;
    std::string_view suffix;
    int first = 1;
    int last = 0;  // an empty range by default
    int digits = 0;
    int firstFrame = 1;
    std::optional<JumpOptions> steps;  // none: the board's steps

    std::string name(int value) const;
};

constexpr ButtonRange letters(char first, char last, int firstFrame, std::string_view suffix = {}) {
    return {ButtonRange::Kind::Letters, {}, suffix, first, last, 0, firstFrame, std::nullopt};
}
constexpr ButtonRange letter(char name, int frame) { return letters(name, name, frame); }
constexpr ButtonRange numbered(std::string_view prefix, int first, int last, int firstFrame, int digits = 2) {
    return {ButtonRange::Kind::Numbers, prefix, {}, first, last, digits, firstFrame, std::nullopt};
}
constexpr ButtonRange withSteps(ButtonRange range, JumpOptions steps) {
    range.steps = steps;
    return range;
}

struct BoardRow {
    std::string_view symbol;
    int idleFrame;  // 1, 2, or 40 (an opening run)
    JumpOptions steps;
    std::array<ButtonRange, 4> buttons;  // unused slots are empty ranges
};

struct BoardEntry {
    std::string button;
    JumpOptions jump;  // to the entry's frame
};

// A board's buttons in binding order.
std::vector<BoardEntry> boardEntries(const BoardRow& row);

// The eighteen board classes.
std::span<const BoardRow> boardCatalogue();

}  // namespace huruf
