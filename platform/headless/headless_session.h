#pragma once
// One headless run: the runtime on a virtual clock with the simulated advertising SDK and
// real HTTP, carrying out script lines and printing what happens. Links are printed, not
// opened. Transfers move only while a `settle` runs, so the rest of a script stays on the
// virtual clock; the HTTP module (libcurl) is loaded by the first settle that has a request
// to move, and the renderer's module by the first `shot`.

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/ads/simulated_ad_sdk.h"
#include "platform/content/content_pack.h"
#include "platform/host/app_host.h"
#include "platform/host/deferred_http_client.h"
#include "platform/host/file_record_store.h"
#include "platform/http/polled_http_client.h"
#include "platform/log/debug_log.h"
#include "platform/runtime/runtime.h"
#include "platform/timer/clock.h"

namespace huruf {

class HeadlessSession {
public:
    // `http`: the client to fetch with (not owned); null: the session's own, from the HTTP module.
    // `onWarning`: where runtime warnings go; empty: standard error. `recordFile`: where the
    // learner record is kept between runs (keeping on from the start); none: nowhere.
    HeadlessSession(const ContentPack& pack, const BehaviourRegistry& registry, const SimulatedAdOptions& ads,
                    std::ostream& out, PolledHttpClient* http = nullptr,
                    std::function<void(std::string_view)> onWarning = {},
                    std::optional<std::string> recordFile = std::nullopt);
    ~HeadlessSession();

    // Starts the app: the root shows its frame 1 at virtual time 0.
    void start();
    // Carries out one script line; false when it printed an error.
    bool runLine(std::string_view line);
    bool quit() const { return m_runtime.hasQuit(); }
    Runtime& runtime() { return m_runtime; }
    SimulatedAdSdk& ads() { return m_ads; }
    AppHost& host() { return m_host; }

private:
    class Output;
    bool command(std::string_view name, std::string_view rest);
    bool error(const std::string& text);
    // Commands: each takes its name and the rest of its line.
    bool tickCommand(std::string_view name, std::string_view rest);
    bool waitCommand(std::string_view name, std::string_view rest);
    bool settleCommand(std::string_view name, std::string_view rest);
    bool pointerAt(std::string_view name, std::string_view rest);
    bool pointerOn(std::string_view name, std::string_view path);
    bool keyCommand(std::string_view name, std::string_view rest);
    bool adsCommand(std::string_view name, std::string_view rest);
    bool stateCommand(std::string_view name, std::string_view rest);
    bool objectCommand(std::string_view name, std::string_view path);
    bool shotCommand(std::string_view name, std::string_view rest);
    bool cornerCommand(std::string_view name, std::string_view rest);
    bool cornerKeeping(std::string_view rest);
    double secondsOf(std::string_view rest, double byDefault);
    std::int64_t afterSeconds(double seconds) const;
    void printState();
    void print(const std::string& line);

    std::ostream& m_out;
    bool m_quitPrinted = false;
    VirtualClock m_clock;
    std::unique_ptr<Output> m_output;
    std::unique_ptr<DeferredHttpClient> m_ownHttp;  // null when the caller gave a client
    bool m_httpProblemTold = false;
    PolledHttpClient* m_http;
    const BehaviourRegistry& m_registry;
    std::unique_ptr<FileRecordStore> m_store;  // null without --record
    AppHost m_host;
    SimulatedAdSdk& m_ads;
    Runtime& m_runtime;
};

}  // namespace huruf
