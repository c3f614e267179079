#pragma once
// The window: the app's host on the wall clock in a resizable window, with the sound card,
// mouse, touch and keys; the host layer's overlay (the test adverts, the grown-up check
// before a link opens in the desktop's browser, the card asking for the phone to be turned
// when the window is taller than wide) drawn over the stage.
// One thread: the loop handles all the input SDL has, moves HTTP transfers on, runs the
// ticks and timers that are due (and the grown-up check, which counts on no input being
// left unhandled when it is advanced), draws what changed, and then sleeps in SDL until the
// next thing is due or input arrives. Input is passed on with its own time stamp. The HTTP module (libcurl) is loaded when the first transfer must move.

#include <SDL.h>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>

#include "platform/ads/simulated_ad_sdk.h"
#include "platform/browser/xdg_browser_opener.h"
#include "platform/host/app_host.h"
#include "platform/host/deferred_http_client.h"
#include "platform/host/file_record_store.h"
#include "platform/player/background_record_store.h"
#include "platform/player/sdl_sound_output.h"
#include "platform/render/renderer.h"
#include "platform/timer/clock.h"

namespace huruf {

class Player {
public:
    Player(const ContentPack& pack, const BehaviourRegistry& registry, const SimulatedAdOptions& ads,
           std::ostream& err);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Sets SDL's hints for the window and starts its video (SDL counts the starts; each
    // true one is ended with SDL_QuitSubSystem). The player does this itself; started
    // earlier, it overlaps other work.
    static bool startVideo();
    // Opens the window; false, with a message on `err`, when there is no display.
    bool open();
    // Starts the app (the root shows its frame 1) and draws the first picture.
    void start();
    // Runs the loop until the app quits or the window is closed.
    void run();
    // Runs the loop for at most `ms` of wall time (tests).
    void runFor(int ms);
    // The app quit, or the window's close button was used.
    bool finished() const { return m_closed || m_host.runtime().hasQuit(); }
    bool closedByWindow() const { return m_closed; }

    Runtime& runtime() { return m_host.runtime(); }
    const AppHost& host() const { return m_host; }
    SDL_Window* window() const { return m_window; }
    // Null while the picture is drawn straight into the window's surface.
    SDL_Renderer* sdlRenderer() const { return m_sdlRenderer; }
    SdlSoundOutput& sound() { return *m_sound; }
    SimulatedAdSdk& ads() { return m_host.ads(); }
    // Whether the HTTP module has been asked for a client yet.
    bool httpStarted() const { return m_http->started(); }
    const Renderer& renderer() const { return m_renderer; }
    // How often the loop woke from waiting, and how many pictures it showed.
    long wakes() const { return m_wakes; }
    long presents() const { return m_presents; }
    // Whether the hand cursor shows now.
    bool handCursor() const { return m_hand; }

private:
    class Log;
    void loop(std::optional<std::int64_t> untilUs);
    void handle(const SDL_Event& event);
    void onKey(const SDL_KeyboardEvent& key);
    void pointer(PointerPhase phase, double outputX, double outputY, std::int64_t atUs);
    std::int64_t stampUs(Uint32 timestamp) const;
    void resized();
    bool attachWindowSurface();
    bool createTextureRenderer();
    void lockTexture();
    void show();
    // Lets the pack's files' memory go after pictures or sounds were decoded from them.
    void letGoOfReadFiles();
    void updateCursor(bool hand);
    // Milliseconds until the next tick, timer or transfer poll is due; -1 when nothing is.
    int waitMs();

    std::ostream& m_err;
    const ContentPack& m_pack;
    std::size_t m_filesRead = 0;  // pictures and sounds decoded when the pack's files were last let go
    WallClock m_clock;
    std::unique_ptr<Log> m_log;
    std::unique_ptr<SdlSoundOutput> m_sound;
    std::unique_ptr<DeferredHttpClient> m_http;
    XdgBrowserOpener m_browser;
    // Under the user's data folder; none when the folder is not known. Written on a thread
    // of its own, so a flush to the disk never holds up a frame.
    std::unique_ptr<FileRecordStore> m_recordFile;
    std::unique_ptr<BackgroundRecordStore> m_store;
    AppHost m_host;
    Renderer m_renderer;

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_windowSurface = nullptr;  // the window's own pixels, drawn into; or null
    SDL_Renderer* m_sdlRenderer = nullptr;   // when they cannot be: a texture is shown
    SDL_Texture* m_texture = nullptr;
    int m_textureWidth = 0, m_textureHeight = 0;
    SDL_Cursor* m_arrow = nullptr;
    SDL_Cursor* m_handCursor = nullptr;
    bool m_videoStarted = false;
    bool m_closed = false;
    bool m_hand = false;
    bool m_needPresent = true;

    std::optional<SDL_FingerID> m_finger;  // the one finger that is the pointer
    bool m_mouseHeld = false;              // the left button, while it is the pointer

    long m_wakes = 0;
    long m_presents = 0;
};

}  // namespace huruf
