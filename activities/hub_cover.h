#pragma once
// A screen of its own shown over a hub (a practice round, a shape to write): while it shows,
// what the hub draws beneath it is hidden, so no button waits unseen under it, and so is the
// hub's speaker above it, which the screen's own replaces; the home button stays. Uncovering
// shows again only what was hidden, and only while it is still on the hub.

#include <vector>

namespace huruf {

class Clip;
class DisplayObject;

class HubCover {
public:
    // `screen` is the clip on the hub that covers it.
    void cover(Clip& screen);
    void uncover(Clip& screen);
    bool covering() const { return !m_hidden.empty(); }

private:
    std::vector<DisplayObject*> m_hidden;
};

}  // namespace huruf
