#pragma once
// Small helpers for runtime tests: inline packs on a 10 frames-a-second stage, log lines
// from frame actions, key names that run test steps, and a runtime on a virtual clock that
// records what it does as the driver's output lines.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_pack.h"
#include "platform/log/debug_log.h"
#include "platform/runtime/runtime.h"
#include "platform/sound/sound_mixer.h"
#include "support/test_pack.h"
#include "platform/timer/clock.h"

namespace huruf::test {

// A pack of a 200 x 200 stage at 10 frames a second (one tick = 100 ms) with these
// symbols and sounds (the JSON text of the objects' members).
std::string packText(std::string_view symbols, std::string_view sounds = "");

// Writes `message` to the app's debug log (a `log` line in the driver's output).
void say(const Clip& clip, const std::string& message);

// Steps that `key NAME` in a script runs on the root.
using KeySteps = std::map<std::string, std::function<void(Clip& root)>>;
// Binds one application-wide key handler that runs the steps named by the key.
void bindKeySteps(Clip& root, KeySteps steps);

// The value of `key` in the last `object` line, as JSON text.
std::string lastObject(const RunResult& result, const std::string& key);

// The runtime behind an object, with its hosts' side, for tests that look at the loop.
inline Runtime& hostOf(const DisplayObject& object) { return static_cast<Runtime&>(object.runtime()); }

// The runtime itself on a virtual clock; log lines, sounds and warnings are recorded.
class RuntimeHarness : public DebugLog, public SoundOutput {
public:
    explicit RuntimeHarness(const std::string& packJson);
    ~RuntimeHarness() override;

    BehaviourRegistry& registry() { return m_registry; }
    // Platform parts for the runtime to reach; set before start().
    void setHttp(HttpClient* http) { m_http = http; }
    void setBrowser(BrowserOpener* browser) { m_browser = browser; }
    // Creates the runtime (after the registry is filled) and starts it.
    Runtime& start();
    Runtime& runtime() { return *m_runtime; }
    Clip& root() { return m_runtime->root(); }
    // Moves the clock to the next tick's time and runs that tick, `n` times.
    void tick(int n = 1);

    const std::vector<std::string>& lines() const { return m_lines; }
    const std::vector<std::string>& warnings() const { return m_warnings; }
    void clearLines() { m_lines.clear(); }

    void write(std::string_view message) override;
    void started(const SoundAsset& sound, const SoundKey& key) override;
    void stoppedAll(int playingCount) override;

private:
    std::unique_ptr<ContentPack> m_pack;
    BehaviourRegistry m_registry;
    VirtualClock m_clock;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_warnings;
    HttpClient* m_http = nullptr;
    BrowserOpener* m_browser = nullptr;
    std::unique_ptr<Runtime> m_runtime;
};

}  // namespace huruf::test
