#include "support/test_pack.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "app/default_pack.h"
#include "app/register_all.h"
#include "platform/content/content_loader.h"
#include "platform/headless/run_headless.h"

namespace huruf::test {

std::unique_ptr<ContentPack> packFromJson(const std::string& json) {
    try {
        return loadContentPackFromText(json, "test/content.json",
                                       [](const std::string&) { return std::optional<std::string>(); });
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
    static std::atomic<int> counter{0};
    std::vector<std::string> args{"--headless"};
    std::filesystem::path folder;
    if (!packJson.empty()) {
        folder = std::filesystem::temp_directory_path() /
                 ("huruf-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "content.json") << packJson;
        args.push_back("--content");
        args.push_back(folder.string());
    }
    args.insert(args.end(), flags.begin(), flags.end());
    std::istringstream in(script);
    std::ostringstream out, err;
    RunResult result;
    result.status = huruf::runHeadless(args, registry, loadDefaultPack, in, out, err);
    result.errors = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
    if (!folder.empty()) std::filesystem::remove_all(folder);
    return result;
}

}  // namespace huruf::test
