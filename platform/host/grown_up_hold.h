#pragma once
// The grown-up check: a card that says why (in Arabic and English) and goes on only after
// its button is pressed and held for two seconds; a tap, a slip off the button, the cancel
// button or the back key end it with nothing done. It stands before a link leaves the app
// and before the grown-ups' corner opens; whoever shows it decides what the hold opens.
//
// The hold is timed by the events' own time stamps (on the host's clock), not by when they
// are handled: a press and a release 0.1 s apart are a tap, however late a busy or stopped
// host handles them. While no release has come, the clock alone ends the hold at two
// seconds, and it may do so because every host handles all the input it has before it
// advances the check. As a second guard, the clock carries a hold only across time the host
// was seen watching: a host that draws the hold's progress looks every 50 ms, so a longer
// gap between the events' stamps and the frames means it was kept from looking (busy,
// stopped, hidden), and the clock counts the hold from the frame after the gap. A release
// still queued behind that frame then ends the hold as a release stamped too soon; one
// stamped two seconds after its press passes, as the stamps say the button was held.
// A cancel (pointer_phase.h) ends the hold; the card stays for another try.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/events/events.h"
#include "platform/host/overlay.h"
#include "platform/host/pointer_phase.h"
#include "platform/timer/clock.h"

namespace huruf {

class GrownUpHold {
public:
    static constexpr std::int64_t kHoldUs = 2'000'000;

    // What the card says above its buttons: why it stands, and a quieter line beneath.
    struct Card {
        std::string why;
        std::string whyEnglish;
        std::string detail;
    };

    // What an event or a frame did to the check.
    enum class Outcome { Nothing, Held, Cancelled };

    GrownUpHold(const Clock& clock, int stageWidth, int stageHeight);

    // The card shows from now: nothing is held yet.
    void begin();
    // Input while the card shows, stamped `atUs` on the host's clock by the event's own time.
    Outcome takesPointer(PointerPhase phase, double x, double y, std::int64_t atUs);
    static Outcome takesKey(Key key) { return key == Key::Back ? Outcome::Cancelled : Outcome::Nothing; }
    // A frame: Held once the button has been held long enough.
    Outcome advance();
    // When the card must be drawn or looked at again: the hold's progress and its end.
    std::optional<std::int64_t> nextDueUs() const;
    // How far the hold has come, 0..1.
    double progress() const;

    Overlay overlay(const Card& card) const;
    StageBox holdBox() const;
    StageBox cancelBox() const;

private:
    void endHold();

    const Clock& m_clock;
    int m_width, m_height;
    std::optional<std::int64_t> m_pressUs;    // the press's stamp, while the hold button is held
    std::optional<std::int64_t> m_countedUs;  // whence the clock counts the hold (see above)
    std::int64_t m_seenUs = 0;  // the latest event stamp or frame: when the host last looked
    bool m_pressOnCancel = false;
};

}  // namespace huruf
