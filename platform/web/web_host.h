#pragma once
// The browser's host: the runtime on the page's clock, fed the page's pointer and key events,
// its picture written as a command buffer the page draws, its sounds, fetches and links
// handed to the page, and the simulated advertising SDK with its test adverts.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/pack_blob.h"
#include "platform/ads/simulated_ad_sdk.h"
#include "platform/runtime/runtime.h"
#include "platform/timer/clock.h"
#include "platform/web/command_buffer.h"
#include "platform/web/fetch_http_client.h"
#include "platform/web/page_link_opener.h"
#include "platform/web/web_sound_output.h"

namespace huruf {

enum class PointerPhase { Down = 0, Move = 1, Up = 2, Leave = 3 };

class WebHost {
public:
    // Takes the pack's blob and loads it; throws ContentError when the loader refuses it.
    WebHost(std::string blob, const BehaviourRegistry& registry, SimulatedAdOptions ads);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Starts the app: the root shows its frame 1.
    void start();
    // Runs what is due by now; true when the commands changed and the page should draw.
    bool frame();
    // A pointer event at stage coordinates.
    void pointer(PointerPhase phase, double x, double y);
    // A key by its app name ("back", "menu", "enter", "a", ...).
    void key(const std::string& name);

    const CommandBuffer& commands() const { return m_commands; }
    const ContentPack& pack() const { return *m_pack; }
    WebSoundOutput& sound() { return *m_sound; }
    FetchHttpClient& http() { return m_http; }
    // Whether the hand cursor shows now.
    bool handCursor() const { return m_hand; }
    bool hasQuit() const { return m_runtime->hasQuit(); }

private:
    class Log;
    void redraw();
    DisplayObject* hovered() const;

    std::string m_blob;
    std::vector<PackBlobEntry> m_files;
    std::unique_ptr<ContentPack> m_pack;
    WallClock m_clock;
    std::unique_ptr<Log> m_log;
    std::unique_ptr<WebSoundOutput> m_sound;
    FetchHttpClient m_http;
    PageLinkOpener m_links;
    std::unique_ptr<SimulatedAdSdk> m_ads;
    std::unique_ptr<Runtime> m_runtime;
    DisplayList m_list;
    CommandBuffer m_commands;

    bool m_dirty = true;
    std::int64_t m_drawnTick = -1;
    double m_pointerX = -1, m_pointerY = -1;
    bool m_pointerInside = false, m_pointerHeld = false, m_pressOnCard = false;
    std::uint64_t m_pressedSerial = 0;
    bool m_hand = false;
};

}  // namespace huruf
