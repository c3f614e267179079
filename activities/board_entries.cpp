/*
 * Expands a catalogue row into the flat list of buttons and jumps that a choice board binds.
 */
#include "activities/board_catalogue.h"

namespace huruf {

std::string ButtonRange::name(int value) const {
    if (kind == Kind::Letters) return std::string(1, char(value)) + std::string(suffix);
    std::string number = std::to_string(value);
    // Pads but never cuts: 1 with two digits gives `01`, 500 with three stays `500`.
    if (int(number.size()) < digits) number.insert(0, std::size_t(digits) - number.size(), '0');
    return std::string(prefix) + number;
}

std::vector<BoardEntry> boardEntries(const BoardRow& row) {
    std::vector<BoardEntry> entries;
    for (const ButtonRange& range : row.buttons)
        for (int value = range.first; value <= range.last; ++value) {
            JumpOptions jump = range.steps.value_or(row.steps);
            // With `letters('c', 'f', 4)`, button `e` gets 4 + 2 = 6.
            jump.frame = range.firstFrame + (value - range.first);
            entries.push_back({range.name(value), jump});
        }
    return entries;
}

}  // namespace huruf
