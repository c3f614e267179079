#pragma once
// The browser's host on the host layer: the page's clock, its pointer and key events, and its
// output (the frame written as a command buffer the page draws, sounds, fetches and links
// handed to the page). The pack, the test adverts, the grown-up check before a link leaves
// the app and the pointer state are the host layer's (AppHost).

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "content/pack_blob.h"
#include "platform/host/app_host.h"
#include "platform/host/frame_plan.h"
#include "platform/host/stage_fit.h"
#include "platform/timer/clock.h"
#include "platform/host/frame_plan.h"
#include "platform/web/command_buffer.h"
#include "platform/web/fetch_http_client.h"
#include "platform/web/pack_parts.h"
#include "platform/web/page_link_opener.h"
#include "platform/web/web_record_store.h"
#include "platform/web/web_sound_output.h"

namespace huruf {

// The page's pointer events as it numbers them. Cancel: the press no longer stands (the
// pointer cancelled, a second pointer down, the page hidden or left).
enum class PagePointer { Down = 0, Move = 1, Up = 2, Leave = 3, Cancel = 4 };

// The page's wall clock, standing at 0 until the app starts (after the first tap). The
// page's tests may hold it, after which it moves only as the runtime moves it, as the
// driver's virtual clock does, so a picture shows the same frame as the driver's shot.
class StartedClock : public Clock {
public:
    std::int64_t nowUs() const override {
        if (m_held) return m_heldUs;
        return m_started ? m_wall.nowUs() - m_startUs : 0;
    }
    void moveTo(std::int64_t us) override {
        if (m_held) m_heldUs = us;
    }
    void begin() {
        m_startUs = m_wall.nowUs();
        m_started = true;
    }
    void hold() {
        m_heldUs = nowUs();
        m_held = true;
    }

private:
    WallClock m_wall;
    std::int64_t m_startUs = 0, m_heldUs = 0;
    bool m_started = false, m_held = false;
};

class WebHost {
public:
    // Takes the pack's blob (`size` bytes) and loads it, keeping views of its bytes; throws
    // ContentError when the loader refuses it. The blob is the whole pack, or the first of its
    // parts (content.json deflated as content.json.z, and the table of the later parts,
    // parts.txt.z): the app then runs before the later parts come, and while what it shows or
    // plays is still on its way, it waits under the wait card for the part that brings it.
    WebHost(std::unique_ptr<char[]> blob, std::size_t size, const BehaviourRegistry& registry, SimulatedAdOptions ads);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Starts the app and its clock: the root shows its frame 1.
    void start();
    bool started() const { return m_started; }
    // Runs what is due by now; true when the commands changed and the page should draw.
    bool frame();
    // How long the page may sleep before the next frame: milliseconds until a tick or a timer
    // is due, 0 when a change waits to be drawn, -1 when all is still (or the app has ended).
    double msUntilDue();
    // The canvas's size in device pixels, which the stage is fitted into with bands; taller
    // than wide, the card asking for the phone to be turned shows and the app pauses.
    void setOutputSize(int width, int height);
    bool turnCardShowing() const { return m_host->turnCard().showing(); }
    std::int64_t ticks() const { return m_host->runtime().ticks(); }
    const StageFit& fit() const { return m_fit; }
    // A pointer event at a point of the canvas, in device pixels, that happened `ageMs`
    // before now (the page's now less the event's timeStamp, both performance.now()'s).
    void pointer(PagePointer phase, double outputX, double outputY, double ageMs);
    // A key by the page's KeyboardEvent.key ("Escape", "GoBack", "Enter", "a", ...); what it
    // means to the app.
    Key key(const std::string& pageName);

    // The later parts (none for a whole pack): their files, which have come, and the one the
    // page gets as part `index`, checked (PackParts::receive); throws ContentError.
    int partCount() const { return m_parts ? m_parts->count() : 0; }
    const std::string& partFile(int index) const { return m_parts->file(index); }
    bool partArrived(int index) const { return m_parts && m_parts->arrived(index); }
    void receivePart(int index, std::unique_ptr<char[]> bytes, std::size_t size, const char* digest);
    bool waiting() const { return m_host->waitCard().waiting(); }
    // Whether the page keeps every file for use offline yet.
    void keptOffline(bool complete) {
        m_host->keptOffline(complete);
        m_dirty = true;
    }

    const CommandBuffer& commands() const { return m_commands; }
    // Plans the frame on show again, whole (the page lost what it drew, or a test asks), and
    // forgets the bitmaps the page kept with `forget`; false before the app started.
    bool redraw(bool forget);
    const ContentPack& pack() const { return *m_pack; }
    WebSoundOutput& sound() { return *m_sound; }
    FetchHttpClient& http() { return m_http; }
    // Whether the hand cursor shows now.
    bool handCursor() const { return m_hand; }
    bool hasQuit() const { return m_host->runtime().hasQuit(); }
    // The grown-up check's hold button while the check shows.
    std::optional<StageBox> linkCheckHoldBox() const;
    // For the page's tests: the clock held, frames run on demand, a click by object path.
    void holdClock() { m_clock.hold(); }
    // A fresh app on the same pack, waiting to be started, as after loading the page.
    void restart();
    void runTicks(int count);
    bool clickPath(const std::string& path);
    // The stage point at the middle of the drawing of the object at `path`, if it shows.
    std::optional<std::pair<double, double>> middleOf(const std::string& path);
    int rootFrame() const { return m_host->runtime().root().currentFrame(); }
    // The learner record's keeping: its store in the page, and the keeper.
    WebRecordStore& store() { return m_store; }
    RecordKeeper& keeper() { return m_host->keeper(); }
    AppHost& host() { return *m_host; }

private:
    class Log;
    void makeApp();
    std::unique_ptr<ContentPack> loadPack();
    // Shows the wait card while a picture on stage or a sound started is still on its way
    // (asking the page for its part at once), and lets the app go on once all are here;
    // true when the card came or went.
    bool settleWaiting();
    void want(const std::string& path);

    std::unique_ptr<char[]> m_blob;
    std::vector<PackBlobEntry> m_files;
    std::string m_json;  // content.json inflated, for a pack in parts
    std::unique_ptr<PackParts> m_parts;
    std::vector<bool> m_wanted;  // parts the page was asked for at once
    std::unique_ptr<ContentPack> m_pack;
    StartedClock m_clock;
    bool m_started = false;
    std::unique_ptr<Log> m_log;
    std::unique_ptr<WebSoundOutput> m_sound;
    FetchHttpClient m_http;
    PageLinkOpener m_links;
    WebRecordStore m_store;
    const BehaviourRegistry& m_registry;
    SimulatedAdOptions m_adOptions;
    std::unique_ptr<AppHost> m_host;
    CommandBuffer m_commands;
    FramePlanner m_planner;

    StageFit m_fit;
    int m_outputWidth = 0, m_outputHeight = 0;
    bool m_dirty = true;
    std::int64_t m_drawnTick = -1;
    bool m_waitCardDrawn = false;  // in the last frame planned
    bool m_hand = false;
};

}  // namespace huruf
