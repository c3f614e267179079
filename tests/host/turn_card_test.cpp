// The card asking for the phone to be turned, as every host with a screen gets it from the host
// layer: when it shows, what it takes, and the app paused beneath it (its clock, its timers,
// its sounds) and going on where it stood.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/app_host.h"
#include "platform/runtime/clip.h"
#include "platform/timer/clock.h"
#include "platform/timer/timer.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

// A button `b` at (50, 50) whose click and the key `a` are logged; the root starts the sound
// `s` (one second) at its frame 1. The stage is 200 x 200, at 10 ticks a second.
const char* const kSymbols = R"(
    "RootClip": {"sounds": [{"frame": 1, "sound": "s"}],
                 "layers": [[{"symbol": "Btn", "name": "b", "x": 50, "y": 50}]]},
    "Btn": {"kind": "button", "up": [{"shape": "rect", "x": 0, "y": 0, "width": 100, "height": 100, "fill": "#FF0000"}]})";
const char* const kAppSound = R"("s": {"tone": {"hz": 440, "seconds": 1}})";
const char* const kWithVoice = R"("s": {"tone": {"hz": 440, "seconds": 1}},
                                 "host_turn_phone": {"tone": {"hz": 660, "seconds": 1}})";

// The host layer on a virtual clock, with what the sound output is told and the app's log as
// lines, and links opened behind the grown-up check.
struct TurnHost : DebugLog, SoundOutput, BrowserOpener {
    std::unique_ptr<ContentPack> pack;
    BehaviourRegistry registry;
    VirtualClock clock;
    Lines lines;
    std::unique_ptr<AppHost> host;

    explicit TurnHost(const char* sounds) : pack(packFromJson(packText(kSymbols, sounds))) {
        addLambdas(registry, "RootClip", {{1, [](Clip& root) {
                                               root.stop();
                                               root.at("b").bind(EventType::Click, "t", [&root](Event&) { say(root, "click"); });
                                               bindKeySteps(root, {{"a", [](Clip& r) { say(r, "key a"); }}});
                                           }}});
        AppHost::Outside outside;
        outside.clock = &clock;
        outside.log = this;
        outside.sound = this;
        outside.browser = this;
        outside.gateOutsideLinks = true;
        host = std::make_unique<AppHost>(*pack, registry, SimulatedAdOptions{}, std::move(outside));
        host->start();
    }
    void write(std::string_view message) override { lines.emplace_back(message); }
    void started(const SoundAsset&, const SoundKey&) override { lines.push_back("sound"); }
    void stoppedAll(int) override { lines.push_back("stop all"); }
    void setPaused(bool paused) override { lines.push_back(paused ? "pause" : "resume"); }
    void startHostSound(const SoundAsset& sound) override {
        lines.push_back(&sound == &pack->sounds.at("host_turn_phone") ? "voice" : "other voice");
    }
    void stopHostSound() override { lines.push_back("voice stopped"); }
    bool open(const std::string& url) override {
        lines.push_back("open " + url);
        return true;
    }
    void tap(double x, double y) {
        host->pointer(PointerPhase::Down, x, y);
        host->pointer(PointerPhase::Up, x, y);
    }
    // Moves the host's clock on by `ms` and runs what is due.
    void wait(int ms) {
        clock.moveTo(clock.nowUs() + ms * 1000);
        host->advanceTo(clock.nowUs());
    }
    Lines take() { return std::exchange(lines, {}); }
};

TEST(TurnCard, ShowsOnAScreenTallerThanWideWithItsVoiceWhenThePackHasIt) {
    struct Size {
        int width, height;
        bool showing;
    };
    const struct {
        const char* name;
        const char* sounds;
        std::vector<Size> sizes;
        Lines told;  // to the sound output, after the app's own start
    } rows[] = {
        {"landscape, then a square: never", kWithVoice, {{844, 390, false}, {600, 600, false}}, {}},
        {"portrait and back, with the voice", kWithVoice, {{390, 844, true}, {844, 390, false}},
         {"pause", "voice", "voice stopped", "resume"}},
        {"portrait without the voice: silent", kAppSound, {{390, 844, true}, {844, 390, false}},
         {"pause", "voice stopped", "resume"}},
        {"one pixel taller than wide", kWithVoice, {{600, 601, true}}, {"pause", "voice"}},
        {"the same shape again changes nothing", kWithVoice, {{390, 844, true}, {400, 900, true}},
         {"pause", "voice"}},
        {"a size not known keeps the card as it is", kWithVoice, {{390, 844, true}, {0, 0, true}, {-5, 10, true}},
         {"pause", "voice"}},
        {"a size not known does not show it", kWithVoice, {{0, 10, false}}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TurnHost h(row.sounds);
        h.wait(100);
        EXPECT_EQ(h.take(), (Lines{"sound"}));
        for (const Size& size : row.sizes) {
            h.host->screenSized(size.width, size.height);
            EXPECT_EQ(h.host->turnCard().showing(), size.showing) << size.width << " x " << size.height;
            EXPECT_EQ(h.host->paused(), size.showing);
            const Overlay overlay = h.host->frame().overlay;
            EXPECT_EQ(overlay.empty(), !size.showing);
            if (size.showing) {
                EXPECT_EQ(overlay.bounds, (StageBox{0, 0, 200, 200})) << "the card covers the stage";
            }
        }
        EXPECT_EQ(h.take(), row.told);
    }
}

// Under the card the app's clock stands: no tick, no timer, its sound still playing when the
// screen turns back however long the card showed, and no burst of ticks after it. Every touch
// and key is the card's; a press under way when it came no longer stands.
TEST(TurnCard, TheAppStandsPausedBeneathItAndGoesOnWhereItStood) {
    TurnHost h(kWithVoice);
    h.wait(100);
    ASSERT_EQ(h.host->runtime().ticks(), 1);
    ASSERT_EQ(h.host->runtime().sounds().playingCount(), 1);
    int fired = 0;
    auto timer = std::make_shared<Timer>(h.host->runtime().timers(), 500, 1);
    timer->bind(EventType::TimerComplete, "t", [&fired](Event&) { ++fired; });
    timer->start();
    h.wait(200);  // 300 ms of the app's time
    h.host->pointer(PointerPhase::Down, 100, 100);  // a press on b under way

    h.host->screenSized(390, 844);
    h.take();
    const std::int64_t appUs = h.host->runtime().clock().nowUs();
    const std::int64_t ticks = h.host->runtime().ticks();
    h.tap(100, 100);
    h.host->keyDown(appKeyNamed("A"));
    h.wait(10'000);
    EXPECT_EQ(h.host->runtime().ticks(), ticks);
    EXPECT_EQ(h.host->runtime().clock().nowUs(), appUs);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(h.host->nextDueUs().has_value()) << "nothing wakes the host while the card shows";
    EXPECT_FALSE(h.host->frame().handCursor);
    EXPECT_EQ(h.host->frame().buttons.over, nullptr) << "the card hides the button from the pointer";
    h.host->pointer(PointerPhase::Up, 100, 100);
    EXPECT_EQ(h.take(), Lines{});

    h.host->screenSized(844, 390);
    EXPECT_EQ(h.take(), (Lines{"voice stopped", "resume"}));
    h.host->pointer(PointerPhase::Up, 100, 100);
    EXPECT_EQ(h.take(), Lines{}) << "the press from before the card is not the app's";
    EXPECT_EQ(h.host->runtime().sounds().playingCount(), 1) << "the sound stood with the clock";
    ASSERT_TRUE(h.host->nextDueUs().has_value());
    EXPECT_EQ(*h.host->nextDueUs(), h.clock.nowUs() + 100'000 - (appUs - 300'000) % 100'000)
        << "the next tick, on the host's clock";
    h.wait(100);
    EXPECT_EQ(h.host->runtime().ticks(), ticks + 1) << "no burst of the ticks the card held";
    EXPECT_EQ(fired, 0);
    h.wait(200);
    EXPECT_EQ(fired, 1) << "the timer fires 500 ms of the app's time after it started";
    h.wait(500);
    EXPECT_EQ(h.host->runtime().sounds().playingCount(), 0) << "the sound ended a second of the app's time after it began";
    h.tap(100, 100);
    EXPECT_EQ(h.take(), (Lines{"click"}));
}

// The grown-up check under the card: the card's taking of the pointer ends a hold under way,
// so the link does not open while the phone is upright, nor as it turns back.
TEST(TurnCard, AHoldOnTheGrownUpCheckDoesNotLastThroughTheCard) {
    TurnHost h(kAppSound);
    h.wait(100);
    h.host->runtime().openInBrowser("https://example.org/");
    ASSERT_TRUE(h.host->linkGate()->showing());
    const StageBox hold = h.host->linkGate()->holdBox();
    h.host->pointer(PointerPhase::Down, hold.x + 2, hold.y + 2);
    h.wait(1000);
    h.host->screenSized(390, 844);
    h.wait(5000);
    h.host->screenSized(844, 390);
    h.wait(3000);
    h.host->pointer(PointerPhase::Up, hold.x + 2, hold.y + 2);
    for (const std::string& line : h.take()) EXPECT_EQ(line.rfind("open", 0), std::string::npos) << line;
    EXPECT_TRUE(h.host->linkGate()->showing());
}

// The wait card (a host fetching the pack in parts) and the turn card over one app: it stands
// paused while either shows, and goes on, its sounds too, only once neither does.
TEST(WaitCard, TheAppStandsPausedWhileItOrTheTurnCardShows) {
    enum Step { Wait, Done, Turn, Back };
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<bool> paused;  // after each step
        Lines told;
    } rows[] = {
        {"the wait alone", {Wait, Done}, {true, false}, {"pause", "resume"}},
        {"the wait ends under the turn card", {Wait, Turn, Done, Back}, {true, true, true, false},
         {"pause", "voice", "voice stopped", "resume"}},
        {"the turn card goes while the wait lasts", {Turn, Wait, Back, Done}, {true, true, true, false},
         {"pause", "voice", "voice stopped", "resume"}},
        {"a wait asked twice is one wait", {Wait, Wait, Done, Done}, {true, true, false, false}, {"pause", "resume"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TurnHost h(kWithVoice);
        h.wait(100);
        h.take();
        for (std::size_t i = 0; i < row.steps.size(); ++i) {
            switch (row.steps[i]) {
                case Wait: h.host->waitForFiles(true); break;
                case Done: h.host->waitForFiles(false); break;
                case Turn: h.host->screenSized(390, 844); break;
                case Back: h.host->screenSized(844, 390); break;
            }
            EXPECT_EQ(h.host->paused(), row.paused[i]) << "after step " << i;
            h.clock.moveTo(h.clock.nowUs() + WaitCard::kDelayUs);  // the wait card is drawn by now
            EXPECT_EQ(h.host->frame().overlay.empty(), !row.paused[i]) << "after step " << i;
        }
        EXPECT_EQ(h.take(), row.told);
    }
}

// The app pauses as a wait starts, but the card is drawn only once the wait has lasted a
// moment on the host's clock: a part that comes sooner shows nothing. The host is told
// when to look again, so that the card is drawn when due though nothing ticks.
TEST(WaitCard, IsDrawnOnlyOnceTheWaitLasts) {
    const std::int64_t delayMs = WaitCard::kDelayUs / 1000;
    const struct {
        const char* name;
        std::vector<int> waits;   // ms the host's clock moves on, a wait ending or starting between
        std::vector<bool> drawn;  // after each move
    } rows[] = {
        {"a part that comes soon", {200}, {false}},
        {"a wait just short of the delay", {int(delayMs) - 1}, {false}},
        {"a wait that lasts", {int(delayMs) - 1, 1, 1000}, {false, true, true}},
        {"each wait counts from its own start", {200, 0, 200, 200}, {false, false, false, true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TurnHost h(kAppSound);
        h.wait(100);
        h.host->waitForFiles(true);
        std::int64_t since = h.clock.nowUs();
        EXPECT_TRUE(h.host->paused());
        EXPECT_TRUE(h.host->frame().overlay.empty()) << "drawn at once";
        for (std::size_t i = 0; i < row.waits.size(); ++i) {
            if (i > 0 && row.waits[i - 1] == 0) {  // a wait ends and another starts
                h.host->waitForFiles(false);
                h.host->waitForFiles(true);
                since = h.clock.nowUs();
            }
            const bool drawnBefore = h.host->waitCardDrawn();
            const std::optional<std::int64_t> due =
                drawnBefore ? std::nullopt : std::optional<std::int64_t>(since + WaitCard::kDelayUs);
            EXPECT_EQ(h.host->nextDueUs(), due) << "before move " << i;
            h.wait(row.waits[i]);
            EXPECT_EQ(h.host->frame().overlay.empty(), !row.drawn[i]) << "after move " << i;
            EXPECT_EQ(h.host->waitCardDrawn(), row.drawn[i]) << "after move " << i;
            EXPECT_TRUE(h.host->paused());
        }
        h.host->waitForFiles(false);
        EXPECT_FALSE(h.host->paused());
        EXPECT_TRUE(h.host->frame().overlay.empty());
    }
}

// Under the wait card the app's clock stands, and every touch and key is the card's.
TEST(WaitCard, TakesTheInputAndHoldsTheClock) {
    TurnHost h(kAppSound);
    h.wait(100);
    h.host->waitForFiles(true);
    const std::int64_t ticks = h.host->runtime().ticks();
    h.take();
    h.tap(100, 100);
    h.host->keyDown(appKeyNamed("A"));
    h.wait(5000);
    EXPECT_EQ(h.host->runtime().ticks(), ticks);
    EXPECT_EQ(h.take(), Lines{});
    h.host->waitForFiles(false);
    h.take();
    h.tap(100, 100);
    EXPECT_EQ(h.take(), (Lines{"click"}));
}

}  // namespace
}  // namespace huruf::test
