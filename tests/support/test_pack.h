#pragma once
// Helpers for tests: packs from inline JSON, behaviours from lambdas, and headless runs of a
// script that return the printed lines.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/simulated_ad_sdk.h"
#include "platform/content/content_pack.h"
#include "platform/runtime/behaviour.h"

namespace huruf::test {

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
RunResult runHeadless(const std::string& packJson, const std::string& script,
                      const std::vector<std::string>& flags = {},
                      const BehaviourRegistry& registry = appRegistry());

}  // namespace huruf::test
