#pragma once
// Practice (تدرّب): a round of spoken questions chosen from the learner record. Frame 1 is
// the tile on its hub; frame 2 asks the round's questions one by one, frame 3 ends it with
// a star for each unit that moved up. The questions' texts, voices and pictures are set at
// run time: texts into the content's fields, voices and pictures by the labels of its two
// bank clips. The way home is the hub's home button, above the round. With no record it
// learns within the clip's visit and keeps nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activities/hub_cover.h"
#include "platform/learning/round_plan.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

namespace learning {
class LearnerServices;
}

class DisplayObject;
class Timer;

class PracticeRound : public ClipBehaviour {
public:
    ~PracticeRound() override;
    void frameAction(Clip& self, int frame) override;

    static constexpr const char* kSymbol = "practiceRound";
    static constexpr int kTileFrame = 1;
    static constexpr int kQuestionFrame = 2;
    static constexpr int kEndFrame = 3;
    static constexpr int kOptionSlots = 4;
    // How long the feedback stands before the next question.
    static constexpr int kFeedbackMs = 1200;
    // The shapes the child writes, and where: the screen `writing` on the pictures hub (the
    // menu scene's frame 2), a shape's frame labelled with its key.
    static constexpr const char* kWritingActivity = "writeLetters";
    static constexpr const char* kWritingScreen = "writing";
    static constexpr const char* kMenuScene = "Scene 1";
    static constexpr int kWritingHubFrame = 2;

private:
    void startRound(Clip& self);
    void showQuestion(Clip& self);
    void playVoice(Clip& self) const;
    void answer(Clip& self, int option);
    void next(Clip& self);
    // A round ends with a shape the child found hard, when there is one: its card opens it.
    void askForHardShape(const learning::LearnerServices* learner);
    void openShape(Clip& self);
    void showStars(Clip& self) const;
    void stopTimer();
    const learning::Mastery& mastery(Clip& self) const;

    std::vector<learning::Question> m_round;
    std::size_t m_at = 0;
    std::size_t m_planned = 0;
    bool m_waiting = false;
    HubCover m_cover;  // the round's screens cover the hub and bring their own speaker
    std::vector<double> m_slotX;  // where the content places each option card
    std::vector<int> m_cameBack;  // units asked again in this round after a wrong answer
    std::vector<learning::Unit> m_movedUp;
    std::int64_t m_shownUs = 0;
    std::uint32_t m_rounds = 0;
    std::shared_ptr<Timer> m_timer;
    learning::Mastery m_local;  // where there is no learner record
    std::string m_shapeKey, m_shapeText;  // the hard shape's, for its question
};

}  // namespace huruf
