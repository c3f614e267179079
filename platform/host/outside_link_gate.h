#pragma once
// The grown-up check before a link leaves the app: a child who taps a promotion tile or the
// store button must not land in a browser or a store. Hosts with a screen put the link
// behind the grown-up hold's card (grown_up_hold.h), which says why and shows the host the
// browser will reach, and open it only once the hold passes; a tap, a slip off the button,
// the cancel button or the back key leave the app where it was. The card takes every touch
// and key while it shows. The app knows nothing of it: its request to open a link is the
// same, and the headless driver, which has no card, prints it as it comes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/browser/browser_opener.h"
#include "platform/events/events.h"
#include "platform/host/grown_up_hold.h"
#include "platform/host/overlay.h"
#include "platform/host/pointer_phase.h"
#include "platform/timer/clock.h"

namespace huruf {

class OutsideLinkGate final : public BrowserOpener {
public:
    static constexpr std::int64_t kHoldUs = GrownUpHold::kHoldUs;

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
    double progress() const { return m_hold.progress(); }

    Overlay overlay() const;
    StageBox holdBox() const { return m_hold.holdBox(); }
    StageBox cancelBox() const { return m_hold.cancelBox(); }

private:
    void close();
    void openWaiting();

    BrowserOpener& m_browser;
    GrownUpHold m_hold;
    std::optional<std::string> m_url;
    std::string m_host;
};

}  // namespace huruf
