#pragma once
// What every host does alike: the driver, the window and the web page each run the app
// through one AppHost. A host provides only three things:
//   - its clock: a Clock the runtime reads (through the AppClock below), moved by the host
//     (the driver's virtual clock, the wall clock in the window, requestAnimationFrame's
//     time on the page), and calls to advanceTo(now) as time passes (the driver, which
//     never pauses, may call runtime().advanceTo itself);
//   - its events: pointer events in stage coordinates (StageFit turns output pixels into
//     them), key presses by the host's key name (appKeyNamed), the screen's size
//     (screenSized);
//   - its output: the services the runtime reaches (debug log, sound, HTTP, browser) and
//     whatever frame() describes, drawn (the stage's display list, the buttons' states, the
//     overlay of test cards and checks) or printed.
// The host layer does the rest: the pack and the flags (pack_choice.h, host_options.h),
// the simulated advertising SDK and its test cards, the grown-up check before a link leaves
// the app, the grown-ups' corner, keeping the learner record in the host's store when a
// grown-up chose to (record_keeper.h) and the children's pictures at the start, the card
// that asks for the phone to be turned (with the app paused beneath it), the pointer state
// that drawing reads, and when the loop must run next.
//
// Times the host gives and takes (advanceTo, the events' stamps, nextDueUs) are on its own
// clock; the app runs on an AppClock over it, which stands still while the app is paused.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/ads/simulated_ad_sdk.h"
#include "platform/host/ad_cards.h"
#include "platform/host/app_clock.h"
#include "platform/host/checked_links.h"
#include "platform/host/child_chooser.h"
#include "platform/host/frame_view.h"
#include "platform/host/grown_up_corner.h"
#include "platform/host/key_names.h"
#include "platform/host/outside_link_gate.h"
#include "platform/host/overlay.h"
#include "platform/host/pointer_phase.h"
#include "platform/host/pointer_state.h"
#include "platform/host/record_keeper.h"
#include "platform/host/turn_card.h"
#include "platform/host/wait_card.h"
#include "platform/learning/learner_record.h"
#include "platform/runtime/runtime.h"

namespace huruf {

class AppHost {
public:
    // The host's own side. Pointers are not owned and must outlive the AppHost.
    struct Outside {
        Clock* clock = nullptr;
        DebugLog* log = nullptr;
        SoundOutput* sound = nullptr;
        HttpClient* http = nullptr;
        BrowserOpener* browser = nullptr;
        std::function<void(QuitReason)> onQuit;
        std::function<void(std::string_view)> onWarning;
        SimulatedAdSdk::Print adLines;  // the SDK's report of what the app asks; empty: nowhere
        // Links pass the grown-up check before `browser` opens them (hosts with a screen).
        bool gateOutsideLinks = false;
        // Without the grown-up check: told of each link the check refused (the driver prints it).
        CheckedLinks::Refused onLinkRefused;
        // The main menu shows the way into the grown-ups' corner (hosts with a screen).
        bool grownUpEntry = false;
        // Where the learner record may be kept between runs (record_store.h); null: nowhere.
        RecordStore* store = nullptr;
        // The day now, for the record's schedule: the calendar's where a record is kept
        // across days; empty: the app's clock.
        std::function<int()> today;
    };

    AppHost(const ContentPack& pack, const BehaviourRegistry& registry, const SimulatedAdOptions& ads,
            Outside outside);
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // Starts the app: reads back what the store keeps, shows the children's pictures when
    // more than one is kept (on hosts with a screen), and the root shows its frame 1.
    void start();
    // Runs what is due up to `nowUs` on the host's clock: the app's ticks and timers, and a
    // grown-up check whose hold has lasted long enough; while paused, only the sound output's
    // poll.
    void advanceTo(std::int64_t nowUs);
    Runtime& runtime() { return m_runtime; }
    const Runtime& runtime() const { return m_runtime; }
    SimulatedAdSdk& ads() { return m_ads; }
    const AdCards& cards() const { return m_cards; }
    // The grown-up check, when links are gated.
    const OutsideLinkGate* linkGate() const { return m_gate.get(); }
    const PointerState& pointerState() const { return m_pointer; }
    // What the app learns of the children, for this run.
    learning::LearnerRecord& learner() { return m_learner; }
    RecordKeeper& keeper() { return m_keeper; }
    // Writes the record if keeping is on and it changed: advanceTo does it at the end of
    // each frame; the driver, which moves the runtime itself, after each line.
    void keepRecord() { m_keeper.keepIfChanged(); }
    const ChildChooser& chooser() const { return m_chooser; }
    const TurnCard& turnCard() const { return m_turn; }

    // The screen's size, in any unit: on one taller than wide the card asking for the phone
    // to be turned shows, and the app pauses beneath it (its clock, and its sounds, which go
    // on where they were), until the screen is wider than tall again. The card's voice plays
    // as it appears, when the pack has it. A size not known (zero or less) changes nothing.
    void screenSized(int width, int height);
    // A host that fetches the pack in parts: while what the app shows or plays is still on its
    // way, the app stands paused, as under the turn card, and the wait card shows over it once
    // the wait lasts a moment (WaitCard::kDelayUs on the host's clock; nextDueUs says when).
    void waitForFiles(bool waiting);
    const WaitCard& waitCard() const { return m_wait; }
    // Whether the wait card is drawn now (it is drawn only once the wait lasts a moment).
    bool waitCardDrawn() const { return m_wait.drawnAt(m_clock.hostNowUs()); }
    // A host that keeps the app for use offline says here whether all of it is kept yet: until
    // it is, the main menu shows a small mark for grown-ups, and the corner a line.
    void keptOffline(bool complete) { m_keptOffline = complete; }
    bool isKeptOffline() const { return m_keptOffline; }
    // The app stands paused: advanceTo runs nothing and nothing is due.
    bool paused() const { return m_clock.paused(); }
    // A time on the app's clock as the host's: when the host must look again for it.
    std::int64_t hostUs(std::int64_t appUs) const { return m_clock.hostUs(appUs); }
    // The grown-ups' corner, reached from the main menu through the grown-up hold.
    GrownUpCorner& corner() { return m_corner; }
    const GrownUpCorner& corner() const { return m_corner; }
    // Whether the main menu is on stage, where the way into the corner stands.
    bool menuShows();

    // A pointer event from the host's input at a stage point, which happened at `atUs` on
    // the host's clock (the event's own time stamp; now when the host has none): the check
    // and the cards on screen take it first, and what they leave goes to the app. A cancel
    // is, to the app, the pointer leaving the stage.
    void pointer(PointerPhase phase, double x, double y, std::optional<std::int64_t> atUs = std::nullopt);
    // A pointer event straight to the app, as a script writes it; drawing still follows it.
    void appPointer(PointerPhase phase, double x, double y);
    // The pointer left the stage: nothing is hovered until it comes back.
    void pointerLeft() { m_pointer.leave(); }
    // A key press from the host's keyboard: the check and the cards on screen take it first.
    void keyDown(const AppKey& key);

    // What to show now: one build of the stage's display list, shared by the hover, the
    // cursor and the drawing.
    FrameView frame();
    // When the loop must run next on the clock: the next tick while a clip moves, a sound
    // plays or a callback waits for a tick, or the next timer; nothing when all is still.
    std::optional<std::int64_t> nextDueUs();

private:
    // Pauses the app while a card stands over it (the turn card, the wait card, the children's
    // pictures), and lets it go on once none does.
    void settlePause();
    AppClock m_clock;  // the app's, over the host's
    SoundOutput* m_sound;
    SimulatedAdSdk m_ads;
    // The one link check: the grown-up check on hosts with a screen, else the plain one.
    std::unique_ptr<OutsideLinkGate> m_gate;
    std::unique_ptr<CheckedLinks> m_checked;
    learning::LearnerRecord m_learner;
    RecordKeeper m_keeper;
    ChildChooser m_chooser;
    GrownUpCorner m_corner;
    bool m_grownUpEntry;
    Runtime m_runtime;
    AdCards m_cards;
    TurnCard m_turn;
    WaitCard m_wait;
    bool m_keptOffline = true;
    const SoundAsset* m_turnVoice = nullptr;
    PointerState m_pointer;
};

}  // namespace huruf
