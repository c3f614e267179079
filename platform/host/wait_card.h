#pragma once
// The card a host shows while what the child opened is still on its way (the page fetches
// the pack in parts): a short wait drawn as the host layer's other cards are, a row of dots
// and its words in Arabic with the English beneath. The app stands paused beneath it
// (app_host.h) until the files are there, so nothing of the screen starts without them.

#include "platform/host/overlay.h"

namespace huruf {

class WaitCard {
public:
    WaitCard(int stageWidth, int stageHeight) : m_width(stageWidth), m_height(stageHeight) {}

    bool showing() const { return m_showing; }
    void show(bool showing) { m_showing = showing; }

    // What to draw over the stage now; nothing while the card is not showing.
    Overlay overlay() const;

private:
    int m_width, m_height;
    bool m_showing = false;
};

}  // namespace huruf
