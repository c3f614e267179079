#pragma once
// The card a host shows while what the child opened is still on its way (the page fetches
// the pack in parts): a short wait drawn as the host layer's other cards are, a row of dots
// and its words in Arabic with the English beneath. The app stands paused beneath it
// (app_host.h) from the moment the wait starts, so nothing of the screen starts without the
// files; the card itself is drawn only once the wait has lasted a moment, so that a part
// that comes soon never shows it for an instant.

#include <cstdint>
#include <optional>

#include "platform/host/overlay.h"

namespace huruf {

class WaitCard {
public:
    // How long a wait lasts, on the host's clock, before the card is drawn.
    static constexpr std::int64_t kDelayUs = 300'000;

    WaitCard(int stageWidth, int stageHeight) : m_width(stageWidth), m_height(stageHeight) {}

    bool waiting() const { return m_waiting; }
    // The wait starts or ends at `nowUs` on the host's clock.
    void wait(bool waiting, std::int64_t nowUs);
    // Whether the card is drawn at `nowUs`: the wait has lasted kDelayUs.
    bool drawnAt(std::int64_t nowUs) const { return m_waiting && nowUs - m_sinceUs >= kDelayUs; }
    // When the card is to be drawn, while the wait has not yet lasted long enough.
    std::optional<std::int64_t> dueUs(std::int64_t nowUs) const;

    // What to draw over the stage at `nowUs`; nothing while the card is not drawn.
    Overlay overlay(std::int64_t nowUs) const;

private:
    int m_width, m_height;
    bool m_waiting = false;
    std::int64_t m_sinceUs = 0;  // when the wait started
};

}  // namespace huruf
