#pragma once
// A clip instance: a playhead over its symbol's frames and the children its frame places.
// Every change of frame goes through arrive(), the one place where the order
// remove / create / queue sounds / run the frame action lives.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/display_object.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/symbol_plan.h"

namespace huruf {

class ClipBehaviour;

class Clip : public DisplayObject {
public:
    Clip(Runtime& runtime, const Symbol* symbol, std::unique_ptr<ClipBehaviour> behaviour);
    Clip(Runtime& runtime, const SymbolPlan& plan, std::unique_ptr<ClipBehaviour> behaviour);
    ~Clip() override;

    int currentFrame() const { return m_frame; }
    int totalFrames() const { return m_symbol->frames; }
    bool isPlaying() const { return m_playing; }

    // Go-tos. A number counts within the current scene (clips without scenes have one);
    // a scene name and a number count from that scene's first frame, on past its end.
    void showFrame(int frame);
    void playFrom(int frame);
    void showFrame(int frame, std::string_view scene);
    void playFrom(int frame, std::string_view scene);
    void showFrame(std::string_view label);
    void playFrom(std::string_view label);
    void stop() { m_playing = false; }
    void play() { m_playing = true; }

    // The scene holding the current frame (null when the symbol declares none) and the
    // frame's number within it.
    const Scene* currentScene() const;
    int frameInScene() const;
    // The label on the current frame, if any.
    const std::string* currentLabel() const;

    // The child standing now under that instance name, or null.
    DisplayObject* child(std::string_view name) const;
    // The same as a handle whose steps are skipped when the child is missing.
    Ref at(std::string_view name) const { return Ref(child(name)); }

    struct Child {
        int item;  // index into the symbol's items; scripted children count past them
        Span frames;  // the frames its placement covers; scripted children stand on all
        std::unique_ptr<DisplayObject> object;
    };
    const std::vector<Child>& children() const { return m_children; }

    // Adds an object made by code above all other content; it stays across frames.
    DisplayObject& addChild(std::unique_ptr<DisplayObject> object);

    ClipBehaviour* behaviour() const { return m_behaviour.get(); }
    Clip& root() const;


private:
    friend class Runtime;
    // Arrives at `frame`, already resolved and clamped.
    void arrive(int frame);
    void goTo(std::optional<int> frame, bool play);
    std::optional<int> resolve(int frame, const Scene* scene) const;
    std::optional<int> resolveScene(int frame, std::string_view scene) const;
    std::optional<int> resolveLabel(std::string_view label) const;
    void removeChildrenNotCovering(int frame);
    bool createChildrenCovering(int frame);  // false when a nested go-to moved this clip
    int clamp(int frame) const;

    // The steps that only some arrivals take, kept out of the path every frame takes.
    // placeChildren is false when a nested go-to moved this clip.
    [[gnu::noinline]] bool placeChildren(int frame, std::uint64_t arrival);
    [[gnu::noinline]] void queueSounds(int frame);
    // Sets the frames [m_placedFirst, m_placedEnd) that place the same instances as `frame`.
    void notePlacedRun(int frame);

    // What every tick reads of every clip comes first, together.
    int m_frame = 0;  // 0 until the first arrival
    bool m_playing = true;
    // Whether every placement of the frames [m_placedFirst, m_placedEnd), which place the
    // same instances, stands as a child; false before the first arrival and while an
    // arrival is still creating them.
    bool m_placed = false;
    int m_placedFirst = 0;
    int m_placedEnd = 0;
    std::int64_t m_movedInTick = -1;
    std::uint64_t m_arrivals = 0;   // counts arrivals, so an arrival can tell a nested one ran
    std::unique_ptr<ClipBehaviour> m_behaviour;
    std::vector<Child> m_children;  // sorted by item
    const SymbolPlan* m_plan;
    int m_nextScriptedItem;
};

inline Clip* DisplayObject::asClip() { return m_kind == ObjectKind::Clip ? static_cast<Clip*>(this) : nullptr; }
inline const Clip* DisplayObject::asClip() const {
    return m_kind == ObjectKind::Clip ? static_cast<const Clip*>(this) : nullptr;
}

}  // namespace huruf
