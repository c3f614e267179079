// The player under SDL's offscreen video and dummy audio drivers: events pushed into SDL
// reach the runtime at the right stage points, keys, the close button, sound, and a loop
// that sleeps while nothing is due.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/player/player.h"
#include "platform/content/content_loader.h"
#include "platform/player/run_player.h"
#include "platform/runtime/clip.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

// Base of the tests around the player's window. They run the loop in real time, so runFor counts
// milliseconds and the bounds on wakes and ticks leave some slack.
class PlayerTest : public ::testing::Test {
protected:
    // Runs once, before the suite's first test, because SDL reads these variables when it picks
    // its drivers; set after that they would have no effect. The final 1 overwrites a value
    // already in the environment.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

// A 200 x 100 stage with two buttons side by side: a at 80..100, b at 100..120, y 40..60.
const std::string kTwoButtons = R"({"format": 1,
    "stage": {"width": 200, "height": 100, "fps": 10, "background": "#FFFFFF"},
    "symbols": {
      "Btn": {"kind": "button", "up": [{"shape": "rect", "x": 0, "y": 0, "width": 20, "height": 20, "fill": "#FF0000"}]},
      "RootClip": {"layers": [[{"symbol": "Btn", "name": "a", "x": 80, "y": 40},
                               {"symbol": "Btn", "name": "b", "x": 100, "y": 40}]]}}})";

// Behaviour for the root that writes down what reached it, as "click a" or "key back back". The
// handlers keep a pointer to the recorder, so it must outlive the player that calls them.
struct Recorder {
    std::vector<std::string> events;
    void bindTo(BehaviourRegistry& registry) {
        addLambdas(registry, "RootClip", {{1, [this](Clip& root) {
                                               // Bound when the root runs its frame 1; the children
                                               // a and b must be there by then, since child's
                                               // result is used without a check.
                                               for (const char* name : {"a", "b"})
                                                   root.child(name)->bind(EventType::Click, "t", [this, name](Event&) {
                                                       events.push_back(std::string("click ") + name);
                                                   });
                                               root.runtime().keys().bind(EventType::KeyDown, "t", [this](Event& e) {
                                                   // The kind is what the player made of the key and
                                                   // keyName is the name it passes on, so one recorded
                                                   // line checks both.
                                                   const char* kind = e.key == Key::Back   ? "back"
                                                                      : e.key == Key::Menu ? "menu"
                                                                                           : "other";
                                                   events.push_back(std::string("key ") + kind + " " + e.keyName);
                                                   // Prevents the default of each key it hears. For the
                                                   // back key that default is to quit, which the test
                                                   // without a recorder relies on.
                                                   e.preventDefault();
                                               });
                                           }}});
    }
};

// SDL copies the event into its queue, so a local is enough. SDL_PushEvent returns 1 when queued,
// 0 when filtered out and a negative number on error. The assertion leaves just this helper; the
// calling test goes on, marked as failed.
void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// Coordinates are window pixels, not stage units. The pressed state follows from the type, so the
// same helper makes the press and the release.
SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives touch positions as fractions of the window, 0 to 1: 410 of 800 pixels is 0.5125. Press
// and release carry the same finger id, so they belong to one touch.
SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The window's pixel at (x, y) as 0xRRGGBB, from its own surface or through SDL's renderer.
Uint32 shownPixel(Player& player, int x, int y) {
    Uint32 pixel = 0;
    // SDL does not let a window's surface be used together with a renderer, so the pixel is read
    // back through the renderer when there is one. The mask drops the unused top byte of RGB888,
    // leaving 0xRRGGBB.
    if (SDL_Renderer* renderer = player.sdlRenderer()) {
        const SDL_Rect at{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_RGB888, &pixel, 4), 0) << SDL_GetError();
        return pixel & 0xFFFFFFu;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(player.window());
    // No 24-bit colour equals this value, so a missing surface or a point past its right or lower
    // edge fails the comparison instead of being read.
    if (!surface || x >= surface->w || y >= surface->h) return 0xFFFFFFFFu;
    // Rows are pitch bytes apart, which may be more than width * 4; the pixel itself is taken as
    // four bytes.
    std::memcpy(&pixel, static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    Uint8 r = 0, g = 0, b = 0;
    // The surface's own format decides where each channel lies; the shifts then put them in the
    // same order as the renderer path.
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return Uint32(r) << 16 | Uint32(g) << 8 | b;
}

// Sets the key code and leaves the scancode unset, so these tests tell keys apart by code alone.
SDL_Event keyDown(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.state = SDL_PRESSED;
    return e;
}

TEST_F(PlayerTest, ClicksAndTouchesInALetterboxedWindowLandOnTheRightButton) {
    auto pack = packFromJson(kTwoButtons);
    BehaviourRegistry registry;
    Recorder recorder;
    recorder.bindTo(registry);
    std::ostringstream err;
    Player player(*pack, registry, {}, err);
    ASSERT_TRUE(player.open()) << err.str();
    player.start();
    // 800 x 200: the stage is scaled by 2 to 400 x 200, with bands of 200 on either side.
    SDL_SetWindowSize(player.window(), 800, 200);
    player.runFor(30);
    ASSERT_EQ(player.renderer().width(), 800);
    ASSERT_EQ(player.renderer().height(), 200);
    // What the window shows: the band in the stage's colour, the stage's background, button b.
    for (const auto& [x, y, rgb] : {std::tuple{100, 100, 0xFFFFFFu}, {300, 20, 0xFFFFFFu}, {410, 100, 0xFF0000u}}) {
        EXPECT_EQ(shownPixel(player, x, y), rgb) << "at " << x << "," << y;
    }

    const struct {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
    } cases[] = {
        {"a click at stage (105, 50)",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 410, 100), mouseButton(SDL_MOUSEBUTTONUP, 410, 100)}, {"click b"}},
        {"a click at stage (95, 50)",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 390, 100), mouseButton(SDL_MOUSEBUTTONUP, 390, 100)}, {"click a"}},
        {"a click in the band hits nothing",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), mouseButton(SDL_MOUSEBUTTONUP, 100, 100)}, {}},
        {"pressed on a, released on b: no click",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 390, 100), mouseButton(SDL_MOUSEBUTTONUP, 410, 100)}, {}},
        {"a tap at stage (105, 50)",
         {finger(SDL_FINGERDOWN, 410 / 800.f, 0.5f), finger(SDL_FINGERUP, 410 / 800.f, 0.5f)}, {"click b"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        recorder.events.clear();
        for (const SDL_Event& e : row.events) push(e);
        player.runFor(30);
        EXPECT_EQ(recorder.events, row.expected);
    }

    // The hand over a button, the arrow elsewhere.
    for (const auto& [x, hand] : {std::pair{410, true}, {300, false}, {390, true}, {100, false}}) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x;
        motion.motion.y = 100;
        push(motion);
        player.runFor(20);
        EXPECT_EQ(player.handCursor(), hand) << "at x " << x;
    }
}

// A 200 x 100 stage whose root moves its 10 x 10 dot `ink` to every pointer move it hears.
const std::string kInkPack = R"({"format": 1,
    "stage": {"width": 200, "height": 100, "fps": 10, "background": "#FFFFFF"},
    "symbols": {
      "Ink": {"layers": [[{"shape": "rect", "x": -5, "y": -5, "width": 10, "height": 10, "fill": "#0000FF"}]]},
      "RootClip": {"layers": [[{"symbol": "Ink", "name": "ink", "visible": false}]]}}})";

TEST_F(PlayerTest, EveryMoveOfTheMouseAndTheFingerReachesTheAppAndItsInkIsInTheNextFrame) {
    auto pack = packFromJson(kInkPack);
    BehaviourRegistry registry;
    std::vector<std::string> moves;
    addLambdas(registry, "RootClip", {{1, [&moves](Clip& root) {
                                           root.runtime().pointerMotion().bind(EventType::PointerMove, "ink", [&root, &moves](Event& e) {
                                               moves.push_back(std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)));
                                               root.child("ink")->setX(e.stageX);
                                               root.child("ink")->setY(e.stageY);
                                               root.child("ink")->setVisible(true);
                                           });
                                       }}});
    std::ostringstream err;
    Player player(*pack, registry, {}, err);
    ASSERT_TRUE(player.open()) << err.str();
    player.start();
    SDL_SetWindowSize(player.window(), 400, 200);  // the stage at twice its size
    player.runFor(30);
    ASSERT_EQ(player.renderer().width(), 400);

    // Moves that come faster than frames: each one reaches the app, and the last one's ink
    // shows after the one pass of the loop that takes them.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 40, 40));
    for (int x : {60, 80, 100, 120}) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x;
        motion.motion.y = 40;
        motion.motion.state = SDL_BUTTON_LMASK;
        push(motion);
    }
    player.runFor(1);
    EXPECT_EQ(moves, (std::vector<std::string>{"30,20", "40,20", "50,20", "60,20"}));
    EXPECT_EQ(shownPixel(player, 120, 40), 0x0000FFu);
    push(mouseButton(SDL_MOUSEBUTTONUP, 120, 40));
    moves.clear();
    push(finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    push(finger(SDL_FINGERMOTION, 0.75f, 0.5f));
    player.runFor(1);
    EXPECT_EQ(moves, std::vector<std::string>{"150,50"});
    EXPECT_EQ(shownPixel(player, 300, 100), 0x0000FFu);
}

TEST_F(PlayerTest, BackMenuAndOtherKeys) {
    auto pack = packFromJson(kTwoButtons);
    BehaviourRegistry registry;
    Recorder recorder;
    recorder.bindTo(registry);
    std::ostringstream err;
    Player player(*pack, registry, {}, err);
    ASSERT_TRUE(player.open()) << err.str();
    player.start();
    // Three keys count as back and two as menu; a and return come through under their own names.
    // They are queued at once and must arrive in this order.
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_MENU, SDLK_F1, SDLK_a, SDLK_RETURN})
        push(keyDown(code));
    player.runFor(30);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"key back back", "key back back", "key back back",
                                                         "key menu menu", "key menu menu", "key other a",
                                                         "key other enter"}));
    EXPECT_FALSE(player.finished()) << "the handler prevented the back key's default";
}

TEST_F(PlayerTest, TheBackKeysDefaultAndTheCloseButtonEndTheLoop) {
    auto pack = packFromJson(kTwoButtons);
    // An empty registry: no handler prevents the back key's default, which is what ends the loop
    // in that round.
    BehaviourRegistry registry;
    for (const bool closeButton : {true, false}) {
        SCOPED_TRACE(closeButton ? "close button" : "back key");
        std::ostringstream err;
        // A new player for each way out, since the loop of the one before has ended.
        Player player(*pack, registry, {}, err);
        ASSERT_TRUE(player.open()) << err.str();
        player.start();
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(closeButton ? quit : keyDown(SDLK_ESCAPE));
        player.runFor(5000);  // returns as soon as the loop ends
        EXPECT_TRUE(player.finished());
        // Exactly one of the two is set: the close button ends the loop without the runtime
        // quitting, while the back key makes the runtime quit.
        EXPECT_EQ(player.closedByWindow(), closeButton);
        EXPECT_EQ(player.runtime().hasQuit(), !closeButton);
    }
}

// A pack whose root plays a 440 Hz tone of `seconds` from its first frame.
std::unique_ptr<ContentPack> tonePack(double seconds) {
    return packFromJson(R"({"format": 1,
        "stage": {"width": 200, "height": 100, "fps": 10, "background": "#FFFFFF"},
        "sounds": {"s": {"tone": {"hz": 440, "seconds": )" + std::to_string(seconds) + R"(}}},
        "symbols": {"RootClip": {"sounds": [{"frame": 1, "sound": "s"}]}}})");
}

TEST_F(PlayerTest, ASoundStartsOnTheSoundCardAndStopAllHaltsIt) {
    auto pack = tonePack(5);
    BehaviourRegistry registry;
    std::ostringstream err;
    Player player(*pack, registry, {}, err);
    ASSERT_TRUE(player.open()) << err.str();
    player.start();
    // The samples are made off the loop, which starts the sound once they are ready.
    for (int i = 0; i < 500 && player.sound().channelsPlaying() == 0; ++i) player.runFor(10);
    ASSERT_TRUE(player.sound().available()) << err.str();
    EXPECT_EQ(player.sound().channelsPlaying(), 1);
    EXPECT_EQ(player.sound().chunksMade(), 1u);
    // A restart rewinds the sound's own channel rather than taking another.
    const SoundAsset& tone = pack->sounds.at("s");
    const SoundKey key{99, 1, &tone};
    player.sound().started(tone, key);
    player.sound().started(tone, key);
    EXPECT_EQ(player.sound().channelsPlaying(), 2);
    player.runtime().stopAllSounds();
    EXPECT_EQ(player.sound().channelsPlaying(), 0);
}

// A pack whose files are mapped from the program is told to let their memory go after a
// frame that decoded from them, once, and not again while nothing new is decoded.
TEST_F(PlayerTest, ThePacksFilesAreLetGoAfterASoundIsDecoded) {
    auto pack = tonePack(5);
    int letGo = 0;
    pack->letGoOfFiles = [&letGo] { ++letGo; };
    BehaviourRegistry registry;
    std::ostringstream err;
    Player player(*pack, registry, {}, err);
    ASSERT_TRUE(player.open()) << err.str();
    player.start();
    for (int i = 0; i < 500 && player.sound().samplesMade() == 0; ++i) player.runFor(10);
    ASSERT_EQ(player.sound().samplesMade(), 1u) << err.str();
    player.runFor(300);
    EXPECT_EQ(letGo, 1);
}

// Once the app's last sound has ended, the loop is woken to close the audio device and
// then sleeps: nothing wakes the process on an idle menu.
TEST_F(PlayerTest, AfterTheLastSoundTheDeviceClosesAndTheLoopSleeps) {
    auto pack = tonePack(0.05);
    BehaviourRegistry registry;
    std::ostringstream err;
    Player player(*pack, registry, {}, err);
    ASSERT_TRUE(player.open()) << err.str();
    player.start();
    for (int i = 0; i < 500 && !player.sound().deviceOpen(); ++i) player.runFor(10);
    ASSERT_TRUE(player.sound().deviceOpen()) << err.str();
    const long wakes = player.wakes();
    player.runFor(7000);  // the sound, five seconds of silence, and a while more
    EXPECT_FALSE(player.sound().deviceOpen());
    EXPECT_LE(player.wakes() - wakes, 10);
}

TEST_F(PlayerTest, TheLoopSleepsWhileNothingIsDueAndWakesForFrames) {
    // An empty registry, so no behaviour sets a timer or stops a clip in either block.
    BehaviourRegistry registry;
    {
        SCOPED_TRACE("nothing plays, no timer: one wake, at the end of the two seconds");
        auto pack = packFromJson(kTwoButtons);
        std::ostringstream err;
        Player player(*pack, registry, {}, err);
        ASSERT_TRUE(player.open()) << err.str();
        player.start();
        // Lets the opening frames be drawn first, so that their wakes and presents are not
        // counted.
        player.runFor(100);
        const long wakes = player.wakes(), presents = player.presents();
        player.runFor(2000);
        EXPECT_LE(player.wakes() - wakes, 1);
        EXPECT_EQ(player.presents(), presents) << "nothing changed, nothing shown anew";
    }
    {
        SCOPED_TRACE("a playing clip: a wake for about every frame");
        // Four frames and no behaviour to stop them, so the root keeps looping and there is
        // something due at each frame.
        auto pack = packFromJson(R"({"format": 1,
            "stage": {"width": 200, "height": 100, "fps": 10, "background": "#FFFFFF"},
            "symbols": {"RootClip": {"frames": 4}}})");
        std::ostringstream err;
        Player player(*pack, registry, {}, err);
        ASSERT_TRUE(player.open()) << err.str();
        player.start();
        player.runFor(1000);
        // At 10 frames a second, 1000 ms hold about ten ticks; 9 allows for a late one. The upper
        // bound of 30 wakes leaves about three a frame and catches a loop that spins.
        EXPECT_GE(player.runtime().ticks(), 9);
        EXPECT_GE(player.wakes(), 9);
        EXPECT_LE(player.wakes(), 30);
    }
}

}  // namespace
}  // namespace huruf::test

namespace huruf::test {
namespace {

// The simulated interstitial drawn as a full-window test card: it takes every touch, and
// its close button dismisses it.
TEST_F(PlayerTest, TheTestInterstitialCardClosesByItsButton) {
    auto pack = packFromJson(kTwoButtons);
    BehaviourRegistry registry;
    Recorder recorder;
    recorder.bindTo(registry);
    std::ostringstream err;
    Player player(*pack, registry, {}, err);
    ASSERT_TRUE(player.open()) << err.str();
    player.start();
    SDL_SetWindowSize(player.window(), 200, 100);  // the stage's own size: one output pixel a stage pixel
    player.runFor(30);
    auto interstitial = player.ads().createInterstitial();
    interstitial->load({});
    player.runFor(250);  // the load completes at a tick
    // Loading does not finish at once, so show comes after the wait; the assertion ends the test
    // here if the ad never became ready.
    ASSERT_TRUE(interstitial->isLoaded());
    interstitial->show();
    player.runFor(30);
    ASSERT_EQ(player.ads().interstitialState(), "showing");

    push(mouseButton(SDL_MOUSEBUTTONDOWN, 110, 50));  // on button b, under the card
    push(mouseButton(SDL_MOUSEBUTTONUP, 110, 50));
    player.runFor(30);
    // The point is inside b, which spans 100 to 120, so without the card the recorder would hold
    // "click b".
    EXPECT_TRUE(recorder.events.empty()) << "the card takes the touch";
    EXPECT_EQ(player.ads().interstitialState(), "showing");

    // Asked for while the card is showing, then clicked in the middle. With one window pixel to a
    // stage unit and no bands, the box's numbers serve as window coordinates without converting.
    const StageBox close = player.host().cards().closeBox();
    const int cx = int(close.x + close.width / 2), cy = int(close.y + close.height / 2);
    push(mouseButton(SDL_MOUSEBUTTONDOWN, cx, cy));
    push(mouseButton(SDL_MOUSEBUTTONUP, cx, cy));
    player.runFor(30);
    // What is checked is that the card no longer shows, not which state follows.
    EXPECT_NE(player.ads().interstitialState(), "showing");
}

// The two buttons on a cream stage, with a tone of five seconds from the root's frame 1 and
// the voice of the card that asks for the phone to be turned.
const std::string kTurnPack = R"({"format": 1,
    "stage": {"width": 200, "height": 100, "fps": 10, "background": "#FFF0D0"},
    "sounds": {"s": {"tone": {"hz": 440, "seconds": 5}}, "host_turn_phone": {"tone": {"hz": 660, "seconds": 3}}},
    "symbols": {
      "Btn": {"kind": "button", "up": [{"shape": "rect", "x": 0, "y": 0, "width": 20, "height": 20, "fill": "#FF0000"}]},
      "RootClip": {"sounds": [{"frame": 1, "sound": "s"}],
                   "layers": [[{"symbol": "Btn", "name": "a", "x": 80, "y": 40},
                               {"symbol": "Btn", "name": "b", "x": 100, "y": 40}]]}}})";

// A window made taller than wide shows the card asking for the phone to be turned, says its
// voice, and pauses the app beneath it: no ticks, its sound standing, no click reaching it.
// Made wider than tall again, the card goes and the app goes on where it was.
TEST_F(PlayerTest, AWindowTallerThanWideShowsTheTurnCardAndPausesTheApp) {
    auto pack = packFromJson(kTurnPack);
    BehaviourRegistry registry;
    Recorder recorder;
    recorder.bindTo(registry);
    std::ostringstream err;
    Player player(*pack, registry, {}, err);
    ASSERT_TRUE(player.open()) << err.str();
    player.start();
    SDL_SetWindowSize(player.window(), 400, 200);
    for (int i = 0; i < 500 && player.sound().channelsPlaying() == 0; ++i) player.runFor(10);
    ASSERT_EQ(player.sound().channelsPlaying(), 1) << err.str();
    EXPECT_FALSE(player.host().turnCard().showing());
    EXPECT_EQ(shownPixel(player, 20, 100), 0xFFF0D0u) << "the band is the stage's colour";

    // 200 x 400: the stage a strip at y 150..250, the card over it.
    SDL_SetWindowSize(player.window(), 200, 400);
    player.runFor(30);
    ASSERT_TRUE(player.host().turnCard().showing());
    EXPECT_TRUE(player.host().paused());
    for (int i = 0; i < 500 && !player.sound().hostSoundPlaying(); ++i) player.runFor(10);
    EXPECT_TRUE(player.sound().hostSoundPlaying()) << "the card's voice";
    EXPECT_EQ(player.sound().channelsPaused(), 1) << "the app's tone stands";
    EXPECT_EQ(shownPixel(player, 100, 20), 0xFFF0D0u) << "the band above the stage";
    const Uint32 shade = shownPixel(player, 2, 152);  // the card's shade over the stage, about #1A1C24
    EXPECT_TRUE((shade >> 16) < 0x20 && ((shade >> 8) & 0xFF) < 0x20 && (shade & 0xFF) < 0x28) << std::hex << shade;
    const std::int64_t ticks = player.runtime().ticks();
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 110, 200));  // on button b, under the card
    push(mouseButton(SDL_MOUSEBUTTONUP, 110, 200));
    push(keyDown(SDLK_a));
    player.runFor(400);
    EXPECT_EQ(player.runtime().ticks(), ticks) << "the app's clock stands";
    EXPECT_TRUE(recorder.events.empty()) << "the card takes the touch and the key";

    SDL_SetWindowSize(player.window(), 400, 200);
    player.runFor(30);
    EXPECT_FALSE(player.host().turnCard().showing());
    EXPECT_FALSE(player.sound().hostSoundPlaying()) << "the voice ends with its card";
    EXPECT_EQ(player.sound().channelsPaused(), 0);
    EXPECT_EQ(player.sound().channelsPlaying(), 1) << "the app's tone goes on";
    player.runFor(300);
    EXPECT_GE(player.runtime().ticks(), ticks + 2);
    EXPECT_LE(player.runtime().ticks(), ticks + 5) << "no burst of the ticks the card held back";
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 210, 100));
    push(mouseButton(SDL_MOUSEBUTTONUP, 210, 100));
    player.runFor(30);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"click b"}));
}

}  // namespace
}  // namespace huruf::test

namespace huruf::test {
namespace {

// The window maps libcurl only for a transfer: the HTTP module is asked for its client when
// the first request must move, not when the window opens.
TEST_F(PlayerTest, TheHttpClientIsMadeWhenTheFirstRequestMoves) {
    auto pack = packFromJson(kTwoButtons);
    BehaviourRegistry registry;
    std::ostringstream err;
    Player player(*pack, registry, {}, err);
    ASSERT_TRUE(player.open()) << err.str();
    player.start();
    player.runFor(50);
    // Opening the window and running for 50 ms must not have made the client.
    EXPECT_FALSE(player.httpStarted());
    // Both callbacks write to this local by reference, and either outcome ends the wait: the test
    // is about the request moving, not about what it fetches.
    bool ended = false;
    auto request = player.runtime().fetchText("http://127.0.0.1:9/nothing.txt",
                                              {.onComplete = [&](std::string) { ended = true; },
                                               .onError = [&](std::string) { ended = true; }});
    // Up to 100 rounds of 20 ms, about two seconds, stopping as soon as a callback has run.
    for (int i = 0; i < 100 && !ended; ++i) player.runFor(20);
    EXPECT_TRUE(player.httpStarted());
    EXPECT_TRUE(ended);
}

// Does not use the fixture, as it reads flags and opens no window.
TEST(RunPlayer, TheDriversFlagsAskForTheDriver) {
    for (const char* flag : {"--script", "--monkey", "--seed", "--replay"}) {
        SCOPED_TRACE(flag);
        // New for each flag, so a message left by the flag before cannot satisfy the check.
        HostOptions options;
        std::string problem;
        EXPECT_FALSE(readWindowFlags({flag, "1"}, options, problem));
        EXPECT_EQ(problem, std::string(flag) + " is for the headless driver; add --headless");
    }
    HostOptions options;
    std::string problem;
    // A known flag with a value it does not accept is refused with a message that quotes the value
    // and names the flag.
    EXPECT_FALSE(readWindowFlags({"--ads", "sometimes"}, options, problem));
    EXPECT_EQ(problem, "bad value \"sometimes\" for --ads");
    EXPECT_TRUE(readWindowFlags({"--content", "somewhere", "--ads", "unsupported"}, options, problem)) << problem;
    EXPECT_EQ(options.content, "somewhere");
}

// The pack loads on its own thread while the window starts; a refused one ends the run
// with its content error before any window opens, and any other error reaches the caller.
TEST_F(PlayerTest, APackLoadedMeanwhileIsRunOrItsRefusalReported) {
    {
        // The loader is a plain function here, so the test needs no content on disk.
        PackLoad load(std::nullopt, [] { return packFromJson(kTwoButtons); });
        std::ostringstream err;
        // take is called straight after the construction, so it has to wait for the loader.
        // Ownership of the pack moves to the caller, and a second take finds nothing.
        auto pack = load.take(err);
        ASSERT_TRUE(pack);
        EXPECT_EQ(pack->stage.width, 200);
        EXPECT_EQ(err.str(), "");
        EXPECT_FALSE(load.take(err)) << "handed over once";
    }
    {
        const ContentError refusal("content.json", "/stage", "missing");
        // The loader reads refusal through a reference while it runs on another thread, so refusal
        // is declared before load and outlives it.
        PackLoad load(std::nullopt, [&]() -> std::unique_ptr<ContentPack> { throw refusal; });
        BehaviourRegistry registry;
        std::ostringstream err;
        // A refused pack makes runPlayer return 2, and the stream must hold the error's own text
        // and a newline, nothing more.
        EXPECT_EQ(runPlayer({}, load, registry, err), 2);
        EXPECT_EQ(err.str(), refusal.what() + std::string("\n"));
    }
    {
        // An error of another type crosses from the loading thread and is thrown again by take in
        // the caller.
        PackLoad load(std::nullopt, []() -> std::unique_ptr<ContentPack> { throw std::runtime_error("disk gone"); });
        std::ostringstream err;
        EXPECT_THROW(load.take(err), std::runtime_error);
    }
}

}  // namespace
}  // namespace huruf::test

namespace huruf::test {
namespace {

// The grown-up check in the window: only the one pointer held two seconds on the hold
// button, by the events' own time stamps, opens the link. The desktop's browser is a
// stand-in xdg-open that writes down what it is given.
class WindowLinkCheckTest : public PlayerTest {
protected:
    static void SetUpTestSuite() {
        PlayerTest::SetUpTestSuite();
        char folder[] = "/tmp/huruf-xdg-XXXXXX";
        ASSERT_TRUE(mkdtemp(folder));
        s_folder = folder;
        const std::string script = s_folder + "/xdg-open";
        {
            std::ofstream out(script);
            out << "#!/bin/sh\necho \"$1\" >> \"" << s_folder << "/opened\"\n";
        }
        chmod(script.c_str(), 0755);
        setenv("PATH", (s_folder + ":" + std::getenv("PATH")).c_str(), 1);
    }
    static std::string opened() {
        std::ifstream in(s_folder + "/opened");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static inline std::string s_folder;
};

// An event queued as it is, its time stamp kept (SDL_PushEvent would stamp it now).
void queue(SDL_Event event) { ASSERT_EQ(SDL_PeepEvents(&event, 1, SDL_ADDEVENT, 0, 0), 1) << SDL_GetError(); }

SDL_Event windowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST_F(WindowLinkCheckTest, OnlyTheOnePointerHeldTwoSecondsOpensTheLink) {
    auto pack = packFromJson(kTwoButtons);
    BehaviourRegistry registry;
    const std::string kLink = "http://127.0.0.1:9/landing.html";
    // Each row starts with the press on the hold button, at (hx, hy) of the 200 x 100 window.
    using Steps = std::function<void(Player&, int hx, int hy)>;
    const auto pressThen = [](Steps after) {
        return [after](Player& player, int hx, int hy) {
            push(mouseButton(SDL_MOUSEBUTTONDOWN, hx, hy));
            player.runFor(100);
            after(player, hx, hy);
        };
    };
    const auto thenHeld = [](Player& player, int hx, int hy) {
        player.runFor(2400);
        push(mouseButton(SDL_MOUSEBUTTONUP, hx, hy));
        player.runFor(30);
    };
    const struct {
        const char* name;
        Steps steps;
        bool opens;
    } rows[] = {
        {"the mouse held two seconds", pressThen(thenHeld), true},
        {"a finger held two seconds",
         [](Player& player, int hx, int hy) {
             push(finger(SDL_FINGERDOWN, hx / 200.f, hy / 100.f));
             player.runFor(2400);
             push(finger(SDL_FINGERUP, hx / 200.f, hy / 100.f));
             player.runFor(30);
         },
         true},
        {"a second finger goes down",
         [](Player& player, int hx, int hy) {
             push(finger(SDL_FINGERDOWN, hx / 200.f, hy / 100.f));
             player.runFor(100);
             SDL_Event second = finger(SDL_FINGERDOWN, 0.1f, 0.1f);
             second.tfinger.fingerId = 8;
             push(second);
             player.runFor(2400);
         },
         false},
        {"another button goes down", pressThen([](Player& player, int hx, int hy) {
             SDL_Event right = mouseButton(SDL_MOUSEBUTTONDOWN, hx, hy);
             right.button.button = SDL_BUTTON_RIGHT;
             push(right);
             player.runFor(2400);
         }),
         false},
        {"the window loses the focus", pressThen([](Player& player, int, int) {
             push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
             player.runFor(2400);
         }),
         false},
        {"the window is unmapped", pressThen([](Player& player, int, int) {
             push(windowEvent(SDL_WINDOWEVENT_HIDDEN));
             player.runFor(2400);
         }),
         false},
        {"the window is minimised", pressThen([](Player& player, int, int) {
             push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
             player.runFor(2400);
         }),
         false},
        {"the pointer leaves the window", pressThen([](Player& player, int, int) {
             push(windowEvent(SDL_WINDOWEVENT_LEAVE));
             player.runFor(2400);
         }),
         false},
        {"a release 0.1 s after the press, handled after the process was stopped 2.5 s",
         [](Player& player, int hx, int hy) {
             SDL_Event press = mouseButton(SDL_MOUSEBUTTONDOWN, hx, hy);
             push(press);
             player.runFor(30);
             const Uint32 pressed = SDL_GetTicks() - 30;
             std::this_thread::sleep_for(std::chrono::milliseconds(2500));
             SDL_Event release = mouseButton(SDL_MOUSEBUTTONUP, hx, hy);
             release.common.timestamp = pressed + 100;
             queue(release);
             player.runFor(500);
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::remove((s_folder + "/opened").c_str());
        std::ostringstream err;
        Player player(*pack, registry, {}, err);
        ASSERT_TRUE(player.open()) << err.str();
        player.start();
        SDL_SetWindowSize(player.window(), 200, 100);  // one output pixel a stage pixel
        player.runFor(30);
        ASSERT_TRUE(player.runtime().openInBrowser(kLink));
        player.runFor(30);
        const StageBox hold = player.host().linkGate()->holdBox();
        row.steps(player, int(hold.x + hold.width / 2), int(hold.y + hold.height / 2));
        EXPECT_EQ(player.host().linkGate()->showing(), !row.opens) << "a hold that ended leaves the card";
        for (int i = 0; i < 50 && row.opens && opened().empty(); ++i) player.runFor(20);
        EXPECT_EQ(opened(), row.opens ? kLink + "\n" : "");
    }
}

}  // namespace
}  // namespace huruf::test
