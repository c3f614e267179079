#include "activities/choice_board.h"

#include "platform/learning/learner_services.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"

namespace huruf {

namespace {
constexpr int kBindingFrame = 1;
}

// The ranges are expanded once, here; `m_row` is only a reference, so the row must outlive the
// board.
ChoiceBoard::ChoiceBoard(const BoardRow& row) : m_row(row), m_entries(boardEntries(row)) {}

void ChoiceBoard::frameAction(Clip& self, int frame) {
    if (frame == kBindingFrame) {
        // Boards that idle later show frame 1 (and an opening run) before stopping.
        if (m_row.idleFrame == kBindingFrame) self.stop();
        bindButtons(self);
    } else if (frame == m_row.idleFrame) {
        self.stop();
    }
}

void ChoiceBoard::bindButtons(Clip& self) const {
    Clip* board = &self;
    // The record gets the button chosen among the board's; a board has no wrong answer. The
    // report is made only when a button is chosen, since binding runs at every frame 1.
    for (const BoardEntry& entry : m_entries) {
        const BoardEntry* chosen = &entry;
        self.at(entry.button).bind(EventType::Click, entry.button, [this, board, chosen](Event&) {
            std::vector<std::string> offered;
            for (const BoardEntry& e : m_entries) offered.push_back(e.button);
            learning::reportAnswer(board->runtime().learner(),
                                   learning::contentAnswer(std::string(m_row.symbol), "board", std::move(offered),
                                                           chosen->button));
            jump(*board, chosen->jump);
        });
    }
}

}  // namespace huruf
