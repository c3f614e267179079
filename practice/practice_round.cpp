/*
 * Runs a round as a loop of tap, feedback and timer, driven by the frame the clip enters. Entering
 * the question frame plans m_round and shows its first question. A tap on a card goes to answer,
 * which reports it and starts a timer whose handler calls next, until m_at passes the end of
 * m_round and the end frame lists m_movedUp. m_waiting holds from an answer until the next
 * question shows and drops taps meanwhile. A shape question leaves this loop: its card opens the
 * writing screen instead.
 */
#include "practice/practice_round.h"

#include <algorithm>
#include <string>

#include "platform/learning/learner_services.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"
#include "platform/timer/clock.h"
#include "platform/timer/timer.h"

namespace huruf {

namespace {

using learning::QuestionKind;

// The most questions a round may grow to, with the units that come back after a wrong answer.
constexpr std::size_t kMostAskedAgain = 4;

// Gives null for a missing child or one that is not text; the kind check is what makes the
// static_cast valid.
TextField* textFieldAt(const Clip& self, std::string_view name) {
    DisplayObject* object = self.child(name);
    return object && object->kind() == ObjectKind::Text ? static_cast<TextField*>(object) : nullptr;
}

void setText(const Clip& self, std::string_view name, std::string text) {
    if (TextField* field = textFieldAt(self, name)) field->setText(std::move(text));
}

const char* promptOf(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::HearLetter: return "اسمع، ثم اضغط الحرف\nListen, then tap the letter";
        case QuestionKind::PictureFirstLetter: return "بأي حرف تبدأ الكلمة؟\nWhich letter does the word begin with?";
        case QuestionKind::HearSyllable: return "اسمع، ثم اضغط ما سمعت\nListen, then tap what you heard";
        case QuestionKind::TraceShape: return "اكتب هذا الحرف مرة أخرى\nWrite this letter again";
    }
    return "";
}

// The result must match a frame label of the `voice` clip: letter 5 with vowel 2 gives
// "syllable5_2". A shape question shares the plain letter's voice.
std::string voiceLabel(const learning::Question& q) {
    const std::string letter = std::to_string(q.unit.letter);
    switch (q.kind) {
        case QuestionKind::HearLetter: return "letter" + letter;
        case QuestionKind::PictureFirstLetter: return "word" + letter;
        case QuestionKind::HearSyllable: return "syllable" + letter + "_" + std::to_string(q.vowel);
        case QuestionKind::TraceShape: return "letter" + letter;
    }
    return {};
}

}  // namespace

// The timer's handler holds this object and its clip, so it must not fire once the round is gone.
PracticeRound::~PracticeRound() { stopTimer(); }

void PracticeRound::stopTimer() {
    if (m_timer) m_timer->stop();
    m_timer.reset();
}

const learning::Mastery& PracticeRound::mastery(Clip& self) const {
    const learning::LearnerServices* learner = self.runtime().learner();
    return learner ? learner->mastery() : m_local;
}

// Stopping the timer on every frame entry keeps a pending feedback timer from calling next after
// the question frame has been left.
void PracticeRound::frameAction(Clip& self, int frame) {
    self.stop();
    Clip* clip = &self;
    stopTimer();
    if (frame == kTileFrame)
        m_cover.uncover(self);
    else if (!m_cover.covering())
        m_cover.cover(self);
    if (frame == kTileFrame) {
        self.at("start").bind(EventType::Click, "start", [clip](Event&) {
            clip->runtime().stopAllSounds();
            clip->showFrame(kQuestionFrame);
        });
        return;
    }
    if (frame == kQuestionFrame) {
        startRound(self);
    } else if (frame == kEndFrame) {
        showStars(self);
        self.at("more").bind(EventType::Click, "more", [clip](Event&) {
            clip->runtime().stopAllSounds();
            clip->showFrame(kQuestionFrame);
        });
    }
}

void PracticeRound::startRound(Clip& self) {
    Clip* clip = &self;
    const learning::LearnerServices* learner = self.runtime().learner();
    const int day = learner ? learner->today() : 0;
    // Milliseconds plus a running count, so two rounds begun in the same millisecond still get
    // different seeds.
    const auto seed = std::uint32_t(self.runtime().clock().nowUs() / 1000) + m_rounds++;
    m_round = learning::planRound(mastery(self), day, seed);
    // Must come before m_planned is read, so that the shape counts in the progress total.
    askForHardShape(learner);
    m_planned = m_round.size();
    m_at = 0;
    m_cameBack.clear();
    m_movedUp.clear();
    self.at("again").bind(EventType::Click, "again", [this, clip](Event&) {
        // During feedback m_at still points at the question just answered, so its voice is not
        // replayed then.
        if (m_waiting) return;
        clip->runtime().stopAllSounds();
        playVoice(*clip);
    });
    m_slotX.clear();
    for (int slot = 0; slot < kOptionSlots; ++slot) {
        const std::string name = "opt" + std::to_string(slot + 1);
        const Ref option = self.at(name);
        option.bind(EventType::Click, name, [this, clip, slot](Event&) { answer(*clip, slot); });
        // A missing card still adds an entry, which keeps m_slotX indexed by slot. The positions
        // are read before showQuestion moves the cards.
        m_slotX.push_back(option ? option.get()->x() : 0);
    }
    showQuestion(self);
}

void PracticeRound::showQuestion(Clip& self) {
    m_waiting = false;
    if (m_round.empty()) {
        self.showFrame(kEndFrame);
        return;
    }
    const learning::Question& q = m_round[m_at];
    setText(self, "prompt", promptOf(q.kind));
    setText(self, "progress", std::to_string(std::min(m_at + 1, m_planned)) + " / " + std::to_string(m_planned));
    // The cards in use stand centred: the slots, right to left, move left by half of each
    // slot left empty.
    const int used = std::min(int(q.options.size()), kOptionSlots);
    // Positive, as slot 0 is the rightmost. With slots at 600, 400, 200 and 0 and two cards in
    // use, the step is 200 and the shift 2 * 200 / 2 = 200, so the cards stand at 400 and 200.
    const double step = kOptionSlots > 1 ? m_slotX[0] - m_slotX[1] : 0;
    for (int slot = 0; slot < kOptionSlots; ++slot) {
        const Ref option = self.at("opt" + std::to_string(slot + 1));
        option.setVisible(slot < used);
        if (Clip* card = option.clip(); card && slot < used) {
            card->setX(m_slotX[std::size_t(slot)] - (kOptionSlots - used) * step / 2);
            // A shape question's option carries just the letter, so the card takes the text kept
            // by askForHardShape.
            setText(*card, "label", q.kind == QuestionKind::TraceShape ? m_shapeText : q.options[std::size_t(slot)].text());
        }
    }
    // Stopped as well as shown: a clip just placed plays on from frame 1, through its marks
    // and their sounds, or through every picture.
    self.at("mark").showFrame(1).stop();
    if (q.kind == QuestionKind::PictureFirstLetter)
        self.at("picture").showFrame("picture" + std::to_string(q.unit.letter));
    else
        self.at("picture").showFrame(1).stop();
    playVoice(self);
    // Response time counts from here; hearing the voice again does not restart it.
    m_shownUs = self.runtime().clock().nowUs();
}

void PracticeRound::playVoice(Clip& self) const {
    if (m_at >= m_round.size()) return;
    // Via frame 1, so the same voice asked again starts from its beginning.
    self.at("voice").showFrame(1).showFrame(voiceLabel(m_round[m_at]));
}

void PracticeRound::answer(Clip& self, int option) {
    // All four cards have handlers whatever the question holds, so a slot beyond its options is
    // refused here.
    if (m_waiting || m_at >= m_round.size() || option >= int(m_round[m_at].options.size())) return;
    if (m_round[m_at].kind == QuestionKind::TraceShape) {
        openShape(self);
        return;
    }
    m_waiting = true;
    // A copy, because m_round grows below and a reference into it could be left dangling.
    const learning::Question q = m_round[m_at];
    const bool right = option == q.answer;
    self.runtime().stopAllSounds();
    self.at("mark").showFrame(1).showFrame(right ? 2 : 3);

    const learning::Option& chosen = q.options[std::size_t(option)];
    learning::AnswerReport report;
    report.activity = kSymbol;
    report.asked = learning::unitKey(q.unit);
    for (const learning::Option& o : q.options) report.options.push_back(o.text());
    report.chosen = chosen.text();
    report.right = right;
    report.unit = q.unit;
    // A negative vowel means a plain letter; an option with a vowel reports -1 instead of its
    // letter.
    report.chosenLetter = chosen.vowel < 0 ? chosen.letter : -1;
    report.responseMs = (self.runtime().clock().nowUs() - m_shownUs) / 1000;
    learning::LearnerServices* learner = self.runtime().learner();
    const bool moved = learner ? learner->answered(report)
                               : m_local.apply({q.unit, right, 0, report.chosenLetter});
    // A unit that moves up more than once in a round still earns one star.
    if (moved && std::find(m_movedUp.begin(), m_movedUp.end(), q.unit) == m_movedUp.end()) m_movedUp.push_back(q.unit);
    // A wrong answer brings the unit back later in this round, once.
    if (!right && m_cameBack.size() < kMostAskedAgain &&
        std::find(m_cameBack.begin(), m_cameBack.end(), q.unit.index()) == m_cameBack.end()) {
        m_cameBack.push_back(q.unit.index());
        m_round.push_back(q);
    }
    Clip* clip = &self;
    m_timer = self.runtime().createTimer(kFeedbackMs, 1);
    m_timer->bind(EventType::TimerComplete, "practiceNext", [this, clip](Event&) { next(*clip); });
    m_timer->start();
}

// Adds nothing when there is no learner, no hard shape, fewer than two options or no readable
// letter. The question gets a single option, so its card stands alone in the centre.
void PracticeRound::askForHardShape(const learning::LearnerServices* learner) {
    m_shapeKey.clear();
    const auto hard = learner ? learner->hardest(kWritingActivity) : std::nullopt;
    // Written by the writing screen: its options are the shape's text and its letter.
    if (!hard || hard->options.size() < 2) return;
    const auto letter = learning::letterOf(hard->options[1]);
    if (!letter) return;
    m_shapeKey = hard->asked;
    m_shapeText = hard->options[0];
    learning::Question q;
    q.kind = QuestionKind::TraceShape;
    q.unit = {*letter, learning::Aspect::Forms};
    q.options = {learning::Option{*letter}};
    m_round.push_back(q);
}

void PracticeRound::openShape(Clip& self) {
    // The round goes with the hub it stands on; the root and the key stay.
    Clip& root = self.root();
    // Copied first, since changing the root's frame can destroy this object and its members with
    // it.
    const std::string key = m_shapeKey;
    self.runtime().stopAllSounds();
    // The hub frame has to be showing before the writing screen can be found on it.
    root.showFrame(kWritingHubFrame, kMenuScene);
    root.at(kWritingScreen).showFrame(key);
}

void PracticeRound::next(Clip& self) {
    m_timer.reset();
    // The size is read afresh each time, so questions appended by answer count too.
    if (++m_at >= m_round.size()) {
        self.showFrame(kEndFrame);
        return;
    }
    showQuestion(self);
}

// Lists units in the order they first moved up, a vowel unit as its letter with vowel 0.
// startRound clears the list, so it covers one round.
void PracticeRound::showStars(Clip& self) const {
    std::string stars;
    for (const learning::Unit unit : m_movedUp) {
        if (!stars.empty()) stars += "   ";
        stars += "★ ";
        stars += unit.aspect == learning::Aspect::ShortVowels ? learning::syllableText(unit.letter, 0)
                                                              : std::string(learning::letterText(unit.letter));
    }
    if (stars.empty()) stars = "★\nتدرّب مرة أخرى تكسب نجوماً\nPractise again to win stars";
    setText(self, "stars", stars);
}

}  // namespace huruf
