#pragma once
// The multiple-choice drill family: N items of a question frame and three answer frames,
// next buttons, a finish button and a closing run that plays on to a stop frame.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/behaviour.h"

namespace huruf {

// Item K of a table-wired drill: the answer buttons `<prefix>a1..a3` and which of the
// item's answer frames (1..3) each of them shows.
struct TableItem {
    std::string_view prefix;
    std::array<int, 3> answerFrame;
};

// An answer button whose name breaks the naming rule of its item.
struct AnswerRename {
    int item = 0;  // 0: none
    int answer = 0;
    std::string_view name;
};

struct DrillRow {
    std::string_view symbol;
    int items;          // N
    int closingFrame;   // E, always 4N + 2
    int stopFrame;      // F
    int nextButtons;    // aaa1..aaaM; M is N, or one more
    // The first items wired by a table; the items after them follow the naming rule.
    std::span<const TableItem> tableItems;
    AnswerRename rename;
};

// One bound button and the frame it shows.
struct DrillButton {
    std::string name;
    int frame;
    int item = 0;    // 1..N
    int answer = 0;  // which answer frame of the item it shows, 1..3
};

// The answer buttons of a member in binding order: item by item, three each.
std::vector<DrillButton> drillAnswerButtons(const DrillRow& row);

class DrillClip : public ClipBehaviour {
public:
    explicit DrillClip(const DrillRow& row);
    void frameAction(Clip& self, int frame) override;

    static constexpr int kBindingFrame = 1;
    static constexpr int kFirstQuestionFrame = 2;

private:
    void bindButtons(Clip& self) const;

    const DrillRow& m_row;
    std::vector<DrillButton> m_answers;
};

// The six members of the family.
std::span<const DrillRow> drillRows();

}  // namespace huruf
