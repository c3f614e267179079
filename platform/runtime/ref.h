#pragma once
// A handle on an instance that may be missing. Every step through it is skipped when the
// instance is not there, so a handler addressing a missing instance runs its other steps.

#include <string_view>

#include "platform/events/events.h"
#include "platform/runtime/colour_transform.h"

namespace huruf {

class Clip;
class DisplayObject;

class Ref {
public:
    Ref() = default;
    explicit Ref(DisplayObject* object) : m_object(object) {}
    explicit operator bool() const { return m_object != nullptr; }
    DisplayObject* get() const { return m_object; }
    Clip* clip() const;  // null unless the instance is a clip

    // Clip steps: skipped unless the instance is a clip.
    const Ref& showFrame(int frame) const;
    const Ref& playFrom(int frame) const;
    const Ref& showFrame(std::string_view label) const;
    const Ref& playFrom(std::string_view label) const;
    const Ref& stop() const;
    const Ref& play() const;
    // Steps on any display object.
    const Ref& setVisible(bool visible) const;
    const Ref& setHandCursor(bool hand) const;
    const Ref& setColourTransform(const ColourTransform& transform) const;
    const Ref& bind(EventType type, std::string_view key, Handler handler) const;
    const Ref& unbind(EventType type, std::string_view key) const;
    // A child of this clip by instance name.
    Ref at(std::string_view name) const;

private:
    DisplayObject* m_object = nullptr;
};

}  // namespace huruf
