#pragma once
// Write the letters (اكتب الحروف): the letters in the course's order, each in its forms, one
// shape a frame. Frame 1 is the tile on its hub; frame 1 + n shows shape n: its clip
// (`shape`, read by shape_content.h) with the pale letter, the current stroke's guide
// (stroke_guide.h), the child's ink (ink_trail.h), `next` (at the left, as Arabic goes on)
// and `previous`, a star clip (`star`: frame 2 shows it, with its chord), a bank of voices
// (`voice`: the label `letter<i>` says letter i's name and sound) and the soft sound of a
// stroke that did not count (`miss`: frame 2 sounds it). The way home is the hub's button.
//
// The finger is followed through every pointer event, wherever it goes: a stroke counts as
// the matcher judges it; one that does not fades away and its guide is shown again. A shape
// finished or left unfinished after a try goes to the learner record, with how many of its
// strokes were right the first time and how long it took.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "activities/hub_cover.h"
#include "platform/runtime/behaviour.h"
#include "tracing/ink_trail.h"
#include "tracing/stroke_guide.h"
#include "tracing/stroke_matcher.h"
#include "tracing/stroke_shape.h"

namespace huruf {
class BehaviourServices;
class DisplayObject;
struct Event;
class Timer;
}

namespace huruf::tracing {

class LetterTracing : public ClipBehaviour {
public:
    static constexpr std::string_view kSymbol = "writeLetters";
    static constexpr int kTileFrame = 1;
    static constexpr int kFirstShapeFrame = 2;
    static constexpr int kTickMs = 40;        // the finger's and the fading ink's steps
    static constexpr int kFadeMs = 400;
    static constexpr int kVoiceAfterMs = 700;  // the chord first, then the letter said

    ~LetterTracing() override;
    void frameAction(Clip& self, int frame) override;
    // For tools: "shape" (the frame's shape, from 0), "stroke" (the stroke asked for),
    // "done" (1 once the shape is written).
    std::optional<std::int32_t> field(std::string_view name) const override;

private:
    void openAt(Clip& self, int frame);
    void listen(Clip& self);
    void pointer(Clip& self, const Event& event);
    void judge(Clip& self, TraceVerdict verdict);
    void missed(Clip& self);
    void finished(Clip& self);
    void report(bool finished);
    void startTicks(Clip& self);
    void tick();
    bool takes(Clip& self, double x, double y) const;

    BehaviourServices* m_services = nullptr;
    HubCover m_cover;  // the hub beneath, hidden while a shape shows
    std::optional<TraceShape> m_shape;
    std::unique_ptr<StrokeMatcher> m_matcher;
    InkTrail m_ink;
    StrokeGuide m_guide;
    int m_frame = 0;
    bool m_fingerDown = false;   // the child's finger, down on the writing
    bool m_inking = false;       // its ink is being drawn (not after a stroke that missed)
    bool m_done = false;
    bool m_tried = false;        // the child has touched this shape
    std::size_t m_strokeInk = 0;  // where the current stroke's ink begins
    std::vector<bool> m_missed;   // strokes that missed at least once
    std::int64_t m_openedUs = 0;
    // The finger's showing, in ms since it began; negative: not showing.
    double m_fingerMs = -1;
    std::size_t m_fingerStroke = 0;
    struct Fading {
        std::size_t from, to;
        int ms;
    };
    std::vector<Fading> m_fading;
    std::shared_ptr<Timer> m_ticks;
    std::shared_ptr<Timer> m_voice;
    bool m_listening = false;
    std::string m_pointerKey;
};

}  // namespace huruf::tracing
