#include "activities/choice_board.h"

#include "platform/learning/learner_services.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"

namespace huruf {

namespace {
constexpr int kBindingFrame = 1;
}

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
    std::vector<std::string> offered;
    for (const BoardEntry& entry : m_entries) offered.push_back(entry.button);
    // The record gets the button chosen among the board's; a board has no wrong answer.
    for (const BoardEntry& entry : m_entries) {
        const JumpOptions options = entry.jump;
        const learning::AnswerReport report =
            learning::contentAnswer(std::string(m_row.symbol), "board", offered, entry.button);
        self.at(entry.button).bind(EventType::Click, entry.button, [board, options, report](Event&) {
            jump(*board, options);
            learning::reportAnswer(board->runtime().learner(), report);
        });
    }
}

}  // namespace huruf
