#pragma once
// TapItemClip: a tappable lesson item, placed as one of the root's a01..a30. A click on its
// touch target `a` plays the item from frame 2, whose action silences the rest of the lesson:
// the narration, the toggle and every other item. After its last frame it wraps to frame 1.

#include <span>
#include <string_view>

#include "platform/runtime/behaviour.h"

namespace huruf {

// The touch target `a` is a button in some classes and a plain clip in others; both take
// the click the same way, so only the content differs.
enum class TouchTarget { Button, Clip };

struct TapItemRow {
    std::string_view symbol;
    std::string_view instance;  // the one item its start leaves alone: its own instance name
    TouchTarget target;
};

// The forty-one item classes.
std::span<const TapItemRow> tapItemRows();

class TapItemClip : public ClipBehaviour {
public:
    explicit TapItemClip(const TapItemRow& row) : m_instance(row.instance) {}
    void frameAction(Clip& self, int frame) override;

private:
    void silenceLesson(Clip& self) const;
    std::string_view m_instance;
};

}  // namespace huruf
