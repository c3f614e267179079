#pragma once
// The menu frame: its 24 buttons, the close button and the application-wide key handler.

namespace huruf {

class Clip;
struct Event;

// The menu frame's action: binds the close button and the key handler, stops the root,
// then binds the menu buttons' click handlers.
void menuFrameAction(Clip& root);

// The back and menu keys (bound as `onKeyDown1`): home from any screen, the exit panel on
// the menu frame.
void onBackOrMenuKey(Clip& root, Event& event);

}  // namespace huruf
