#include "support/test_pack.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/default_pack.h"
#include "app/register_all.h"
#include "platform/content/content_loader.h"
#include "platform/headless/run_headless.h"

namespace huruf::test {

namespace {

// A pack of inline JSON alone: it names no other files.
std::unique_ptr<ContentPack> loadInlinePack(const std::string& json) {
    return loadContentPackFromText(json, "test/content.json", [](const std::string&) { return std::optional<std::string>(); });
}

}  // namespace

std::unique_ptr<ContentPack> packFromJson(const std::string& json) {
    try {
        return loadInlinePack(json);
    } catch (const ContentError& e) {
        ADD_FAILURE() << e.what();
        throw;
    }
}

std::unique_ptr<ContentPack> defaultPack() { return loadDefaultPack(); }

void addLambdas(BehaviourRegistry& registry, const std::string& symbol, std::map<int, LambdaBehaviour::Action> actions) {
    registry.add(symbol, [actions] { return std::make_unique<LambdaBehaviour>(actions); });
}

const BehaviourRegistry& appRegistry() {
    static const BehaviourRegistry registry = [] {
        BehaviourRegistry r;
        registerAllBehaviours(r);
        return r;
    }();
    return registry;
}

std::vector<std::string> RunResult::linesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : lines)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

std::string RunResult::lastState(const std::string& key) const {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->rfind("state ", 0) != 0) continue;
        const auto j = nlohmann::json::parse(it->substr(6));
        return j.contains(key) ? j[key].dump() : std::string("<missing>");
    }
    return "<no state line>";
}

RunResult runHeadless(const std::string& packJson, const std::string& script, const std::vector<std::string>& flags,
                      const BehaviourRegistry& registry) {
    // The test's pack stands in for the embedded one, so nothing is written to disk.
    std::vector<std::string> args{"--headless"};
    args.insert(args.end(), flags.begin(), flags.end());
    const DefaultPackLoader load = [&packJson] { return packJson.empty() ? loadDefaultPack() : loadInlinePack(packJson); };
    std::istringstream in(script);
    std::ostringstream out, err;
    RunResult result;
    result.status = huruf::runHeadless(args, registry, load, in, out, err);
    result.errors = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
    return result;
}

}  // namespace huruf::test
