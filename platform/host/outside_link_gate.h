#pragma once
// The grown-up check before a link leaves the app: a child who taps a promotion tile or the
// store button must not land in a browser or a store. Hosts with a screen put the link
// behind a card that says why (in Arabic and English) and opens it only after its button is
// pressed and held for two seconds; a tap, a slip off the button, the cancel button or the
// back key leave the app where it was. The card takes every touch and key while it shows.
//
// The hold is timed by the events' own time stamps (on the host's clock), not by when they
// are handled: a press and a release 0.1 s apart are a tap, however late a busy or stopped
// host handles them. While no release has come, the clock alone opens the link at two
// seconds, and it may do so because every host handles all the input it has before it
// advances the check. As a second guard, the clock carries a hold only across time the host
// was seen watching: a host that draws the hold's progress looks every 50 ms, so a longer
// gap between the events' stamps and the frames means it was kept from looking (busy,
// stopped, hidden), and the clock counts the hold from the frame after the gap. A release
// still queued behind that frame then ends the hold as a release stamped too soon; one
// stamped two seconds after its press opens the link, as the stamps say the button was held.
// A cancel (pointer_phase.h) ends the hold; the card stays for another try.
// The app knows nothing of it: its request to open a link is the same, and the headless
// driver, which has no card, prints it as it comes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/browser/browser_opener.h"
#include "platform/events/events.h"
#include "platform/host/overlay.h"
#include "platform/host/pointer_phase.h"
#include "platform/timer/clock.h"

namespace huruf {

class OutsideLinkGate final : public BrowserOpener {
public:
    static constexpr std::int64_t kHoldUs = 2'000'000;

    // `browser` opens what passes the check; `clock` is the host's.
    OutsideLinkGate(BrowserOpener& browser, const Clock& clock, int stageWidth, int stageHeight);

    // The app asks to open `url`: a link the browser may open waits behind the card (a later
    // request takes the place of one waiting); any other is refused at once.
    bool open(const std::string& url) override;

    bool showing() const { return m_url.has_value(); }
    const std::string& waitingUrl() const;
    // The host the waiting link reaches, as the browser reaches it: what the card shows.
    const std::string& shownHost() const { return m_host; }
    // Input while the card shows, stamped `atUs` on the host's clock by the event's own
    // time; true when the card took it (always, while it shows).
    bool takesPointer(PointerPhase phase, double x, double y, std::int64_t atUs);
    bool takesKey(Key key);
    // A frame: opens the link once its button has been held long enough.
    void advance();
    // When the card must be drawn or looked at again: the hold's progress and its end.
    std::optional<std::int64_t> nextDueUs() const;
    // How far the hold has come, 0..1.
    double progress() const;

    Overlay overlay() const;
    StageBox holdBox() const;
    StageBox cancelBox() const;

private:
    void close();
    void endHold();
    void openWaiting();

    BrowserOpener& m_browser;
    const Clock& m_clock;
    int m_width, m_height;
    std::optional<std::string> m_url;
    std::string m_host;
    std::optional<std::int64_t> m_pressUs;    // the press's stamp, while the hold button is held
    std::optional<std::int64_t> m_countedUs;  // whence the clock counts the hold (see above)
    std::int64_t m_seenUs = 0;  // the latest event stamp or frame: when the host last looked
    bool m_pressOnCancel = false;
};

}  // namespace huruf
