#pragma once
// The grown-up check before a link leaves the app: a child who taps a promotion tile or the
// store button must not land in a browser or a store. Hosts with a screen put the link
// behind a card that says why (in Arabic and English) and opens it only after its button is
// pressed and held for two seconds; a tap, a slip off the button, the cancel button or the
// back key leave the app where it was. The card takes every touch and key while it shows.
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
    // Input while the card shows; true when the card took it (always, while it shows).
    bool takesPointer(PointerPhase phase, double x, double y);
    bool takesKey(Key key);
    // Opens the link once its button has been held long enough.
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

    BrowserOpener& m_browser;
    const Clock& m_clock;
    int m_width, m_height;
    std::optional<std::string> m_url;
    std::optional<std::int64_t> m_holdStartUs;  // while the hold button is held
    bool m_pressOnCancel = false;
};

}  // namespace huruf
