#include "activities/board_catalogue.h"

namespace huruf {

std::string ButtonRange::name(int value) const {
    if (kind == Kind::Letters) return std::string(1, char(value)) + std::string(suffix);
    std::string number = std::to_string(value);
    if (int(number.size()) < digits) number.insert(0, std::size_t(digits) - number.size(), '0');
    return std::string(prefix) + number;
}

std::vector<BoardEntry> boardEntries(const BoardRow& row) {
    std::vector<BoardEntry> entries;
    for (const ButtonRange& range : row.buttons)
        for (int value = range.first; value <= range.last; ++value)
            entries.push_back({range.name(value), range.firstFrame + (value - range.first),
                               range.pattern.value_or(row.pattern)});
    return entries;
}

}  // namespace huruf
