#include "drills/drill_clip.h"

#include "platform/learning/learner_services.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/behaviour_jump.h"
#include "platform/runtime/clip.h"

namespace huruf {

namespace {

constexpr std::string_view kFinishButton = "buu";

// Item K's question frame; its answer frames follow it.
constexpr int questionFrame(int item) { return 4 * item - 2; }

std::string ruleName(int item, int answer) {
    return "n" + std::to_string(item) + "a" + std::to_string(answer);
}

}  // namespace

std::vector<DrillButton> drillAnswerButtons(const DrillRow& row) {
    std::vector<DrillButton> buttons;
    buttons.reserve(std::size_t(3 * row.items));
    for (int item = 1; item <= row.items; ++item) {
        const bool byTable = item <= int(row.tableItems.size());
        for (int answer = 1; answer <= 3; ++answer) {
            if (byTable) {
                const TableItem& t = row.tableItems[std::size_t(item - 1)];
                const int shown = t.answerFrame[std::size_t(answer - 1)];
                buttons.push_back({std::string(t.prefix) + "a" + std::to_string(answer), questionFrame(item) + shown,
                                   item, shown});
                continue;
            }
            const bool renamed = row.rename.item == item && row.rename.answer == answer;
            buttons.push_back({renamed ? std::string(row.rename.name) : ruleName(item, answer),
                               questionFrame(item) + answer, item, answer});
        }
    }
    return buttons;
}

DrillClip::DrillClip(const DrillRow& row) : m_row(row), m_answers(drillAnswerButtons(row)) {}

void DrillClip::frameAction(Clip& self, int frame) {
    if (frame == kBindingFrame) {
        self.showFrame(kFirstQuestionFrame);
        bindButtons(self);
    } else if (frame == m_row.closingFrame) {
        self.play();
    } else if (frame == m_row.stopFrame) {
        self.stop();
    }
}

void DrillClip::bindButtons(Clip& self) const {
    Clip* clip = &self;
    const int closing = m_row.closingFrame;
    self.at(kFinishButton).bind(EventType::Click, kFinishButton,
                                [clip, closing](Event&) { jump(*clip, {.frame = closing, .stopSoundsBefore = true}); });
    // Next button K leads to the question of item K + 1; past the last item that is the
    // closing frame, and the one extra next button of a member lands inside the closing run.
    for (int next = 1; next <= m_row.nextButtons; ++next) {
        const std::string name = "aaa" + std::to_string(next);
        const int target = questionFrame(next + 1);
        self.at(name).bind(EventType::Click, name,
                           [clip, target](Event&) { jump(*clip, {.frame = target, .stopSoundsBefore = true}); });
    }
    // Answers go via frame 1, so their frame's content and sound start again, and leave
    // whatever sound is playing alone. Which answer is right only the drawn content knows:
    // the record gets the item and the answer frame chosen.
    // The report is made only when an answer is given: binding runs again at every pass
    // through frame 1, and keeps the handler it already has.
    const std::string_view symbol = m_row.symbol;
    for (const DrillButton& answer : m_answers) {
        const int target = answer.frame, item = answer.item, chosen = answer.answer;
        self.at(answer.name).bind(EventType::Click, answer.name, [clip, target, symbol, item, chosen](Event&) {
            learning::reportAnswer(clip->runtime().learner(),
                                   learning::contentAnswer(std::string(symbol), "item " + std::to_string(item),
                                                           {"1", "2", "3"}, std::to_string(chosen)));
            jump(*clip, {.frame = target, .viaFrame1 = true});
        });
    }
}

}  // namespace huruf
