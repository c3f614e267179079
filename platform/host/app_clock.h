#pragma once
// The app's clock: the host's clock less the time the app stood paused (under the card that
// asks for the phone to be turned). While paused it stands still, so the app's ticks, timers
// and sounds wait where they were and go on from there, none of them run late in a burst.
// The host's events and its wake-ups are on its own clock; appUs and hostUs turn one into the
// other.

#include <cstdint>
#include <optional>

#include "platform/timer/clock.h"

namespace huruf {

class AppClock final : public Clock {
public:
    explicit AppClock(Clock& host) : m_host(host) {}

    std::int64_t nowUs() const override { return m_pausedAtUs ? *m_pausedAtUs : m_host.nowUs() - m_offsetUs; }
    // A clock the host moves (the driver's) is moved to the same moment on its own count.
    void moveTo(std::int64_t us) override {
        if (!m_pausedAtUs) m_host.moveTo(us + m_offsetUs);
    }

    bool paused() const { return m_pausedAtUs.has_value(); }
    void pause() {
        if (!m_pausedAtUs) m_pausedAtUs = nowUs();
    }
    void resume() {
        if (!m_pausedAtUs) return;
        m_offsetUs = m_host.nowUs() - *m_pausedAtUs;
        m_pausedAtUs.reset();
    }

    std::int64_t hostNowUs() const { return m_host.nowUs(); }
    std::int64_t appUs(std::int64_t hostUs) const { return hostUs - m_offsetUs; }
    std::int64_t hostUs(std::int64_t appUs) const { return appUs + m_offsetUs; }

private:
    Clock& m_host;
    std::int64_t m_offsetUs = 0;  // the time paused so far
    std::optional<std::int64_t> m_pausedAtUs;  // the app's time when it was paused
};

}  // namespace huruf
