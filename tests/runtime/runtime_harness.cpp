/*
 * Runs a Runtime inside a test and turns what it does into text lines. The harness hands itself to
 * the runtime as log and sound output, so messages, sounds and quits land in one list in the order
 * they happen, while warnings are kept apart. start() must come before tick(), and the harness
 * must stay in place while the runtime lives, because the services point into it.
 */
#include "runtime_harness.h"

#include <nlohmann/json.hpp>

namespace huruf::test {

// Both arguments are the inside of a JSON object, without its outer braces.
std::string packText(std::string_view symbols, std::string_view sounds) {
    std::string text = R"({"format": 1,
        "stage": {"width": 200, "height": 200, "fps": 10, "background": "#FFFFFF"},)";
    if (!sounds.empty()) text += "\"sounds\": {" + std::string(sounds) + "},";
    text += "\"symbols\": {" + std::string(symbols) + "}}";
    return text;
}

void say(const Clip& clip, const std::string& message) { clip.runtime().log().write(message); }

void bindKeySteps(Clip& root, KeySteps steps) {
    Clip* self = &root;  // the root is never discarded
    // A key without a step is ignored, and the default is not prevented, so back still quits.
    root.runtime().keys().bind(EventType::KeyDown, "keySteps", [self, steps](Event& event) {
        if (auto it = steps.find(event.keyName); it != steps.end()) it->second(*self);
    });
}

std::string lastObject(const RunResult& result, const std::string& key) {
    for (auto it = result.lines.rbegin(); it != result.lines.rend(); ++it) {
        if (it->rfind("object ", 0) != 0) continue;
        const auto j = nlohmann::json::parse(it->substr(7));
        // dump() returns JSON text, so a string value keeps its quotes.
        return j.contains(key) ? j[key].dump() : std::string("<missing>");
    }
    return "<no object line>";
}

RuntimeHarness::RuntimeHarness(const std::string& packJson) : m_pack(packFromJson(packJson)) {}

RuntimeHarness::~RuntimeHarness() = default;

Runtime& RuntimeHarness::start() {
    m_runtime = std::make_unique<Runtime>(
        *m_pack, m_registry,
        Services{.clock = &m_clock,
                 .log = this,
                 .sound = this,
                 .ads = nullptr,
                 .http = m_http,
                 .browser = m_browser,
                 .onQuit = [this](QuitReason r) { m_lines.push_back(r == QuitReason::Confirm ? "quit confirm" : "quit back-key"); },
                 .onWarning = [this](std::string_view w) { m_warnings.emplace_back(w); }});
    m_runtime->start();
    return *m_runtime;
}

void RuntimeHarness::tick(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock must reach the next tick's time first. ticks() is read anew each turn, so a
        // later call carries on from there.
        m_clock.moveTo(m_runtime->tickTimeUs(m_runtime->ticks() + 1));
        m_runtime->tick();
    }
}

void RuntimeHarness::write(std::string_view message) { m_lines.push_back("log " + std::string(message)); }
void RuntimeHarness::started(const SoundAsset& sound, const SoundKey&) { m_lines.push_back("sound start " + sound.id); }
void RuntimeHarness::stoppedAll(int playingCount) { m_lines.push_back("sound stop-all " + std::to_string(playingCount)); }

}  // namespace huruf::test
