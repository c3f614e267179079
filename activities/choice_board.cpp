#include "activities/choice_board.h"

#include "platform/runtime/clip.h"
#include "platform/runtime/runtime.h"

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
    for (const BoardEntry& entry : m_entries) {
        const JumpPattern pattern = entry.pattern;
        const int frame = entry.frame;
        self.at(entry.button).bind(EventType::Click, entry.button,
                                   [board, pattern, frame](Event&) { jump(*board, pattern, frame); });
    }
}

void ChoiceBoard::jump(Clip& board, JumpPattern pattern, int frame) {
    BehaviourServices& runtime = board.runtime();
    switch (pattern) {
    case JumpPattern::A:
        runtime.stopAllSounds();
        board.showFrame(kBindingFrame);
        board.showFrame(frame);
        break;
    case JumpPattern::B:
        board.showFrame(kBindingFrame);
        board.showFrame(frame);
        break;
    case JumpPattern::C:
        runtime.stopAllSounds();
        board.showFrame(frame);
        break;
    case JumpPattern::D:
        runtime.stopAllSounds();
        board.showFrame(kBindingFrame);
        board.showFrame(frame);
        runtime.stopAllSounds();
        break;
    }
}

}  // namespace huruf
