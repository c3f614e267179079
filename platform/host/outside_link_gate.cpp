/*
 * Holds one link back until the grown-up hold passes. A set `m_url` is what makes the gate show,
 * so storing the link raises the card and resetting it takes the card down. The hold's outcome,
 * from a pointer event or from a frame, leads either to the browser or to a plain close.
 */
#include "platform/host/outside_link_gate.h"

#include "platform/browser/link_check.h"

namespace huruf {

namespace {

const char* const kWhy = "هذا الرابط يفتح خارج التطبيق";
const char* const kWhyEnglish = "This link opens outside the app";

}  // namespace

OutsideLinkGate::OutsideLinkGate(BrowserOpener& browser, const Clock& clock, int stageWidth, int stageHeight)
    : m_browser(browser), m_hold(clock, stageWidth, stageHeight) {}

bool OutsideLinkGate::open(const std::string& url) {
    auto host = reachedHost(url);
    // Returns before anything is assigned, so a refused request leaves a link already waiting, and
    // its hold, as they were.
    if (!host) return false;
    m_url = url;
    m_host = std::move(*host);
    m_hold.begin();
    return true;
}

const std::string& OutsideLinkGate::waitingUrl() const {
    static const std::string kNone;
    return m_url ? *m_url : kNone;
}

void OutsideLinkGate::close() {
    m_url.reset();
    m_host.clear();
}

void OutsideLinkGate::openWaiting() {
    // Copied because close() resets `m_url`; the gate is already down when the browser is called.
    // Callers must have checked showing().
    const std::string url = *m_url;
    close();
    m_browser.open(url);
}

bool OutsideLinkGate::takesPointer(PointerPhase phase, double x, double y, std::int64_t atUs) {
    if (!showing()) return false;
    switch (m_hold.takesPointer(phase, x, y, atUs)) {
        case GrownUpHold::Outcome::Held: openWaiting(); break;
        case GrownUpHold::Outcome::Cancelled: close(); break;
        case GrownUpHold::Outcome::Nothing: break;
    }
    return true;
}

bool OutsideLinkGate::takesKey(Key key) {
    if (!showing()) return false;
    // A key can only cancel here: a Held outcome is not acted on.
    if (GrownUpHold::takesKey(key) == GrownUpHold::Outcome::Cancelled) close();
    return true;
}

void OutsideLinkGate::advance() {
    // Lets the hold finish while the finger rests and sends no events.
    if (showing() && m_hold.advance() == GrownUpHold::Outcome::Held) openWaiting();
}

std::optional<std::int64_t> OutsideLinkGate::nextDueUs() const {
    if (!showing()) return std::nullopt;
    return m_hold.nextDueUs();
}

Overlay OutsideLinkGate::overlay() const {
    if (!showing()) return {};
    return m_hold.overlay({kWhy, kWhyEnglish, m_host});
}

}  // namespace huruf
