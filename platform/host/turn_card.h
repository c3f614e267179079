#pragma once
// The card that asks for the phone to be turned. On a screen taller than wide the stage is a
// thin strip, so the host layer lays this card over it: a picture of a phone turning from
// upright to lying, and its words in Arabic with the English beneath. The app stands paused
// beneath it (app_host.h) until the screen is wider than tall again. The card takes every
// touch and key while it shows. The pack may give its voice, as the sound kVoiceId.

#include "platform/host/overlay.h"

namespace huruf {

class TurnCard {
public:
    static constexpr const char* kVoiceId = "host_turn_phone";

    TurnCard(int stageWidth, int stageHeight) : m_width(stageWidth), m_height(stageHeight) {}

    // Whether the card belongs on a screen of this size: one taller than wide.
    static bool wantedOn(int screenWidth, int screenHeight) { return screenHeight > screenWidth; }

    bool showing() const { return m_showing; }
    void show(bool showing) { m_showing = showing; }

    // What to draw over the stage now; nothing while the card is not showing.
    Overlay overlay() const;

private:
    int m_width, m_height;
    bool m_showing = false;
};

}  // namespace huruf
