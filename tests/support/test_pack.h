#pragma once
// Helpers for tests: packs from inline JSON, behaviours from lambdas, and headless runs of a
// script that return the printed lines.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/simulated_ad_sdk.h"
#include "platform/content/content_pack.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/runtime.h"

namespace huruf::test {

// The stage of a test pack: the app's own, or a small one at 10 frames a second (one tick
// = 100 ms) for runtime tests.
struct TestStage {
    int width, height, fps;
};
inline constexpr TestStage kAppStage{1280, 800, 24};
inline constexpr TestStage kSmallStage{200, 200, 10};

// The one builder of test packs: content.json with these symbols and sounds.
std::string packDocument(const nlohmann::ordered_json& symbols,
                         const nlohmann::ordered_json& sounds = nlohmann::ordered_json::object(),
                         const std::string& root = "RootClip", TestStage stage = kAppStage);

// The same on the small stage from JSON text: the members of the symbols and sounds objects.
std::string packText(std::string_view symbols, std::string_view sounds = "");

// Loads a pack from inline JSON (no other files); fails the test with the loader's message.
std::unique_ptr<ContentPack> packFromJson(const std::string& json);

// The default pack compiled into the app.
std::unique_ptr<ContentPack> defaultPack();

// A behaviour whose frame actions are lambdas, by frame number.
class LambdaBehaviour : public ClipBehaviour {
public:
    using Action = std::function<void(Clip&)>;
    explicit LambdaBehaviour(std::map<int, Action> actions) : m_actions(std::move(actions)) {}
    void frameAction(Clip& self, int frame) override {
        if (auto it = m_actions.find(frame); it != m_actions.end()) it->second(self);
    }

private:
    std::map<int, Action> m_actions;
};

// Writes `message` to the app's debug log (a `log` line in the driver's output).
void say(const Clip& clip, const std::string& message);

// Steps that `key NAME` in a script runs on the root.
using KeySteps = std::map<std::string, std::function<void(Clip& root)>>;
// Binds one application-wide key handler that runs the steps named by the key.
void bindKeySteps(Clip& root, KeySteps steps);

// The runtime behind an object, with its hosts' side, for tests that look at the loop.
Runtime& hostOf(const DisplayObject& object);

// A registry without behaviours: every clip plays its timeline alone.
const BehaviourRegistry& noBehaviours();

// Registers `actions` for `symbol` (each instance gets a copy).
void addLambdas(BehaviourRegistry& registry, const std::string& symbol, std::map<int, LambdaBehaviour::Action> actions);

// A registry with every behaviour class of the app.
const BehaviourRegistry& appRegistry();

struct RunResult {
    int status = 0;
    std::vector<std::string> lines;   // standard output, one entry per line
    std::string errors;               // standard error
    // Lines that start with `prefix` (e.g. "log ", "sound ", "ad ").
    std::vector<std::string> linesStartingWith(const std::string& prefix) const;
    // The last "state" line parsed into (key -> JSON text of the value), for quick checks.
    std::string lastState(const std::string& key) const;
};

// Runs the headless driver: `flags` as on the command line after --headless (e.g.
// {"--ads", "unsupported"}), the pack as JSON text written to a temporary folder (or the
// default pack when packJson is empty), the script as text.
// The value of `key` in the last `object` line, as JSON text.
std::string lastObject(const RunResult& result, const std::string& key);

RunResult runHeadless(const std::string& packJson, const std::string& script,
                      const std::vector<std::string>& flags = {},
                      const BehaviourRegistry& registry = appRegistry());

}  // namespace huruf::test
