/*
 * Runs the writing activity on one clip. Each frame change reports the shape being left, then
 * reads the new frame's shape and builds a matcher for it. Pointer events draw ink and go to the
 * matcher, and the verdict decides whether the guide moves on, the ink fades or the star shows.
 * One timer steps both the showing finger and the fading ink, and stops when neither is left. The
 * ink is known by ranges of the trail's dot count, so ranges and trail must be reset together.
 */
#include "tracing/letter_tracing.h"

#include <algorithm>

#include "platform/events/events.h"
#include "platform/learning/course_unit.h"
#include "platform/learning/learner_services.h"
#include "platform/log/debug_log.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"
#include "platform/timer/clock.h"
#include "platform/timer/timer.h"
#include "tracing/shape_content.h"

namespace huruf::tracing {

namespace {


// Words for the log line of a failed stroke; a verdict without a case here gives an empty string.
const char* verdictName(TraceVerdict verdict) {
    switch (verdict) {
        case TraceVerdict::WrongStart: return "wrong start";
        case TraceVerdict::WrongDirection: return "wrong direction";
        case TraceVerdict::OffGuide: return "off the guide";
        default: return "";
    }
}

}  // namespace

LetterTracing::~LetterTracing() {
    if (m_ticks) m_ticks->stop();
    if (m_voice) m_voice->stop();
    // Leaving by the home button discards the screen: a shape tried and not written is
    // abandoned.
    report(false);
    // The bindings hold `this`, so they must go before the instance does. The types and the key
    // have to match those in listen().
    if (m_services && m_listening) {
        for (EventType type : {EventType::PointerDown, EventType::PointerMove, EventType::PointerUp,
                               EventType::PointerCancel})
            m_services->pointerMotion().unbind(type, m_pointerKey);
    }
}

// Frame 2 gives shape 0 and the tile gives -1. The stroke is -1 while no shape is open.
std::optional<std::int32_t> LetterTracing::field(std::string_view name) const {
    if (name == "shape") return m_frame - kFirstShapeFrame;
    if (name == "stroke") return m_matcher ? std::int32_t(m_matcher->strokeIndex()) : -1;
    if (name == "done") return m_done ? 1 : 0;
    return std::nullopt;
}

void LetterTracing::frameAction(Clip& self, int frame) {
    self.stop();
    m_services = &self.runtime();
    Clip* clip = &self;
    if (frame == kTileFrame)
        m_cover.uncover(self);
    else if (!m_cover.covering())
        m_cover.cover(self);
    if (frame == kTileFrame) {
        // Before the resets, as the report reads the shape. Without a matcher, pointer() then
        // ignores all events on the tile.
        report(false);
        m_shape.reset();
        m_matcher.reset();
        m_frame = frame;
        self.at("start").bind(EventType::Click, "start", [clip](Event&) {
            clip->runtime().stopAllSounds();
            clip->showFrame(kFirstShapeFrame);
        });
        return;
    }
    listen(self);
    openAt(self, frame);
    self.at("next").bind(EventType::Click, "next", [clip](Event&) {
        clip->runtime().stopAllSounds();
        clip->showFrame(clip->currentFrame() + 1);
    });
    // From the first shape this goes to frame 2 - 1 = 1, the tile, where the shape is reported as
    // left.
    self.at("previous").bind(EventType::Click, "previous", [clip](Event&) {
        clip->runtime().stopAllSounds();
        clip->showFrame(clip->currentFrame() - 1);
    });
}

// Binds once per instance, however many frames are shown; the flag also tells the destructor
// whether there is anything to unbind.
void LetterTracing::listen(Clip& self) {
    if (m_listening) return;
    m_listening = true;
    // Application-wide bindings: keyed by the instance, so another screen's never replaces them.
    m_pointerKey = "writeLetters" + std::to_string(self.serial());
    Clip* clip = &self;
    for (EventType type : {EventType::PointerDown, EventType::PointerMove, EventType::PointerUp,
                           EventType::PointerCancel})
        self.runtime().pointerMotion().bind(type, m_pointerKey, [this, clip](Event& e) { pointer(*clip, e); });
}

// The old shape is reported first, while its strokes, misses and opening time still stand. If the
// new frame's shape cannot be read, the matcher stays null and the frame shows without taking any
// writing.
void LetterTracing::openAt(Clip& self, int frame) {
    report(false);
    m_frame = frame;
    m_done = m_tried = m_fingerDown = m_inking = false;
    // These ranges count dots of the last shape. attach() below starts the count again from 0, so
    // a range left here would fade the new shape's ink.
    m_fading.clear();
    if (m_voice) m_voice->stop();
    m_ink.attach(self.at("ink").clip());
    m_guide.attach(self);
    self.at("star").showFrame(1).stop();
    self.at("miss").showFrame(1).stop();
    self.at("voice").showFrame(1).stop();
    m_shape.reset();
    m_matcher.reset();
    const Clip* shapeClip = self.at("shape").clip();
    std::string error;
    if (shapeClip) m_shape = shapeFromSymbol(*shapeClip->symbol(), error);
    if (!m_shape) {
        self.runtime().warn("writeLetters: frame " + std::to_string(frame) + ": " +
                            (shapeClip ? error : std::string("no shape clip")));
        return;
    }
    m_matcher = std::make_unique<StrokeMatcher>(*m_shape, kPhoneTolerance);
    // One flag per stroke, cleared only here: a stroke that misses and then succeeds still counts
    // as missed in the report.
    m_missed.assign(m_shape->strokes.size(), false);
    m_strokeInk = 0;
    m_openedUs = self.runtime().clock().nowUs();
    m_guide.show(m_shape->strokes.front());
    m_fingerStroke = 0;
    m_fingerMs = 0;
    m_guide.showFinger(m_shape->strokes.front(), 0);
    startTicks(self);
}

bool LetterTracing::takes(Clip& self, double x, double y) const {
    // Not a press meant for a button (next, previous, home) or for what stands over the
    // screen: the writing is what lies under the finger inside this clip, short of a button.
    const DisplayObject* hit = self.runtime().hitTest(x, y);
    // Asked before the walk up the parents, since a button inside this clip would pass that walk.
    if (hit && hit->kind() == ObjectKind::Button) return false;
    for (const DisplayObject* o = hit; o; o = o->parent())
        if (o == &self) return true;
    // Nothing under the finger is bare stage, which may be written on; something outside this clip
    // may not.
    return !hit;
}

void LetterTracing::pointer(Clip& self, const Event& event) {
    // The bindings are application-wide, so events also come while this clip is off the stage or
    // its frame is not the one opened.
    if (!m_matcher || m_done || !self.onStage() || self.currentFrame() != m_frame) return;
    const TracePoint p{float(event.stageX), float(event.stageY)};
    switch (event.type) {
        case EventType::PointerDown: {
            if (!takes(self, event.stageX, event.stageY)) return;
            m_fingerDown = m_tried = true;
            // The child writes: the finger's showing gives way.
            m_fingerMs = -1;
            m_guide.hideFinger();
            // Taken before the first dot is set down, so that dot belongs to the stroke's range.
            m_strokeInk = m_ink.count();
            m_ink.startAt(p);
            m_inking = true;
            judge(self, m_matcher->down(p));
            return;
        }
        case EventType::PointerMove:
            if (!m_fingerDown) return;
            // Ink before judging, so that a miss fades this last piece too. After a miss the
            // finger may still be down: its moves reach the matcher but draw nothing.
            if (m_inking) m_ink.lineTo(p);
            judge(self, m_matcher->move(p));
            return;
        case EventType::PointerUp:
            if (!m_fingerDown) return;
            if (m_inking) m_ink.lineTo(p);
            m_fingerDown = false;
            judge(self, m_matcher->up(p));
            m_inking = false;
            return;
        case EventType::PointerCancel:
            // Not the child's doing: the stroke is asked again, without the soft sound.
            if (!m_fingerDown) return;
            // m_missed is left alone, so the stroke can still count as right the first time.
            m_fingerDown = m_inking = false;
            m_matcher->reset();
            m_fading.push_back({m_strokeInk, m_ink.count(), 0});
            startTicks(self);
            return;
        default: return;
    }
}

// Acts on failures, a finished stroke and a finished shape; any other verdict changes nothing.
void LetterTracing::judge(Clip& self, TraceVerdict verdict) {
    if (isFailure(verdict)) {
        self.runtime().log().write(std::string("writeLetters ") + m_shape->key + " stroke " +
                                   std::to_string(m_matcher->strokeIndex() + 1) + " " + verdictName(verdict));
        missed(self);
        return;
    }
    if (verdict == TraceVerdict::StrokeDone) {
        // The matcher has already moved on, so its index from 0 is also the finished stroke's
        // number from 1: after the first stroke it is 1.
        const std::size_t next = m_matcher->strokeIndex();
        self.runtime().log().write("writeLetters " + m_shape->key + " stroke " + std::to_string(next) + " done");
        // The written ink is left out of the range, so a cancel before the finger lifts does not
        // fade it.
        m_strokeInk = m_ink.count();
        m_inking = false;
        if (next < m_shape->strokes.size()) m_guide.show(m_shape->strokes[next]);
        return;
    }
    if (verdict == TraceVerdict::ShapeDone) finished(self);
}

void LetterTracing::missed(Clip& self) {
    const std::size_t stroke = m_matcher->strokeIndex();
    if (stroke < m_missed.size()) m_missed[stroke] = true;
    m_inking = false;
    m_fading.push_back({m_strokeInk, m_ink.count(), 0});
    // An empty range from here on: a cancel with the finger still down does not fade the same ink
    // twice.
    m_strokeInk = m_ink.count();
    // Back to frame 1 first, as an earlier miss may have left the clip on frame 2.
    self.at("miss").showFrame(1).showFrame(2);
    // The guide again, and the finger writing the stroke once more.
    if (stroke < m_shape->strokes.size()) {
        m_guide.show(m_shape->strokes[stroke]);
        m_fingerStroke = stroke;
        m_fingerMs = 0;
        m_guide.showFinger(m_shape->strokes[stroke], 0);
    }
    startTicks(self);
}

void LetterTracing::finished(Clip& self) {
    // With m_done set, leaving the shape later does not report it again as abandoned.
    m_done = true;
    m_inking = false;
    m_guide.hide();
    m_guide.hideFinger();
    self.runtime().log().write("writeLetters " + m_shape->key + " written");
    report(true);
    self.at("star").showFrame(2);
    const auto letter = learning::letterOf(m_shape->letter);
    if (!letter) return;
    // The timer's handler holds the clip and its own copy of the label. openAt() and the
    // destructor stop the timer, so a letter is not said after its shape is left.
    Clip* clip = &self;
    const std::string label = "letter" + std::to_string(*letter);
    m_voice = self.runtime().createTimer(kVoiceAfterMs, 1);
    m_voice->bind(EventType::TimerComplete, "writeLettersVoice", [clip, label](Event&) {
        clip->at("voice").showFrame(1).showFrame(label);
    });
    m_voice->start();
}

void LetterTracing::report(bool finished) {
    // Each shape once: written, or left after the child had tried it.
    if (!m_shape || !m_services || (!finished && (!m_tried || m_done))) return;
    learning::LearnerServices* learner = m_services->learner();
    const std::size_t strokes = m_shape->strokes.size();
    // With three strokes and one missed, a written shape reports "written 2/3" and is not right.
    // An abandoned one reports 0/3, even if some strokes were done.
    const std::size_t firstTime = finished ? std::size_t(std::count(m_missed.begin(), m_missed.end(), false))
                                           : std::size_t(0);
    learning::AnswerReport answer;
    answer.activity = std::string(kSymbol);
    answer.asked = m_shape->key;
    answer.options = {m_shape->text, m_shape->letter};
    answer.chosen = std::string(finished ? "written" : "abandoned") + " " + std::to_string(firstTime) + "/" +
                    std::to_string(strokes) + " strokes right first time";
    answer.right = finished && firstTime == strokes;
    if (const auto letter = learning::letterOf(m_shape->letter))
        answer.unit = learning::Unit{*letter, learning::Aspect::Forms};
    answer.responseMs = (m_services->clock().nowUs() - m_openedUs) / 1000;
    learning::reportAnswer(learner, answer);
    // A second call for the same unfinished shape then returns at the top, until the child touches
    // it again.
    m_tried = false;
}

// Does nothing while the timer runs, so a miss during a fade joins the same ticks; tick() stops
// it.
void LetterTracing::startTicks(Clip& self) {
    if (m_ticks && m_ticks->running()) return;
    m_ticks = self.runtime().createTimer(kTickMs, 0);
    m_ticks->bind(EventType::Timer, "writeLettersTick", [this](Event&) { tick(); });
    m_ticks->start();
}

void LetterTracing::tick() {
    if (!m_shape) return;
    if (m_fingerMs >= 0) {
        m_fingerMs += kTickMs;
        // showFinger() returning false ends the showing.
        if (m_fingerStroke >= m_shape->strokes.size() ||
            !m_guide.showFinger(m_shape->strokes[m_fingerStroke], m_fingerMs))
            m_fingerMs = -1;
    }
    // The latest first: ink given back at the top of the pool lets the one below it go too.
    for (auto f = m_fading.rbegin(); f != m_fading.rend(); ++f) {
        // A fade takes 400 / 40 = 10 ticks: alpha is 0.5 at the fifth, and at the tenth the dots
        // are forgotten. If [10, 20) and [20, 30) end on one tick with 30 dots down, the count
        // falls to 20, then to 10.
        f->ms += kTickMs;
        if (f->ms >= kFadeMs)
            m_ink.forget(f->from, f->to);
        else
            m_ink.setAlpha(f->from, f->to, 1.0 - double(f->ms) / kFadeMs);
    }
    // Erased after the loop, as erasing inside it would invalidate the iterators.
    std::erase_if(m_fading, [](const Fading& f) { return f.ms >= kFadeMs; });
    if (m_fingerMs < 0 && m_fading.empty() && m_ticks) m_ticks->stop();
}

}  // namespace huruf::tracing
