/*
 * Builds content packs from inline JSON, runs scripts on them in a headless session inside the
 * test's process, and reads values back from what was printed. Document text is put together in
 * one place, whether a test gives JSON values or raw text, and inline packs are loaded through one
 * function. A run's output is split into lines, which the lookups then search, from the end when
 * the latest state or object is wanted. Behaviour registries are built on first use and shared by
 * later callers.
 */
#include "support/test_pack.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/default_pack.h"
#include "app/register_all.h"
#include "platform/content/content_loader.h"
#include "platform/headless/run_headless.h"
#include "platform/runtime/clip.h"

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
        // ADD_FAILURE records the loader's message but does not stop the test, so the exception is
        // thrown on to keep the caller from going on without a pack.
        ADD_FAILURE() << e.what();
        throw;
    }
}

namespace {

// content.json around the members of its symbols and sounds objects, given as JSON text
// (kept as text, so a test may write what a JSON library would not, such as a repeated key).
std::string documentText(std::string_view symbols, std::string_view sounds, const std::string& root, TestStage stage) {
    // The root's name goes through the JSON library to be quoted and escaped, while symbols and
    // sounds are pasted in as they are.
    std::string text = "{\"format\": 1, \"stage\": {\"width\": " + std::to_string(stage.width) +
                       ", \"height\": " + std::to_string(stage.height) + ", \"fps\": " + std::to_string(stage.fps) +
                       ", \"background\": \"#FFFFFF\"}, \"root\": " + nlohmann::json(root).dump() + ", ";
    if (!sounds.empty()) text += "\"sounds\": {" + std::string(sounds) + "}, ";
    return text + "\"symbols\": {" + std::string(symbols) + "}}";
}

// Strips the outer braces so the members can be pasted into another object: {"a":1} becomes "a":1.
// An empty or null value gives empty text, which makes documentText leave out the sounds member.
std::string members(const nlohmann::ordered_json& object) {
    const std::string text = object.dump();
    return object.empty() ? std::string() : text.substr(1, text.size() - 2);
}

}  // namespace

std::string packDocument(const nlohmann::ordered_json& symbols, const nlohmann::ordered_json& sounds,
                         const std::string& root, TestStage stage) {
    return documentText(members(symbols), members(sounds), root, stage);
}

std::string packText(std::string_view symbols, std::string_view sounds) {
    // The root is fixed here, so the symbols given must define RootClip.
    return documentText(symbols, sounds, "RootClip", kSmallStage);
}

void say(const Clip& clip, const std::string& message) { clip.runtime().log().write(message); }

void bindKeySteps(Clip& root, KeySteps steps) {
    Clip* self = &root;  // the root is never discarded
    // The handler keeps its own copy of the steps, so the caller's may go away. Keys without a
    // step are ignored.
    root.runtime().keys().bind(EventType::KeyDown, "keySteps", [self, steps](Event& event) {
        if (auto it = steps.find(event.keyName); it != steps.end()) it->second(*self);
    });
}

// Searches backwards for the latest object line and cuts off its 7-character prefix. The value
// comes back as JSON text, so a string keeps its quotes. A missing key and a missing line give
// different markers.
std::string lastObject(const RunResult& result, const std::string& key) {
    for (auto it = result.lines.rbegin(); it != result.lines.rend(); ++it) {
        if (it->rfind("object ", 0) != 0) continue;
        const auto j = nlohmann::json::parse(it->substr(7));
        return j.contains(key) ? j[key].dump() : std::string("<missing>");
    }
    return "<no object line>";
}

// The cast is unchecked: the object must belong to a Runtime, not to another kind of host.
Runtime& hostOf(const DisplayObject& object) { return static_cast<Runtime&>(object.runtime()); }

const BehaviourRegistry& noBehaviours() {
    static const BehaviourRegistry registry;
    return registry;
}

std::unique_ptr<ContentPack> defaultPack() { return loadDefaultPack(); }

void addLambdas(BehaviourRegistry& registry, const std::string& symbol, std::map<int, LambdaBehaviour::Action> actions) {
    // The factory holds its own copy of the actions and makes a new behaviour from them at each
    // call.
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
    // The default pack is loaded as the driver's own process loads it.
    const DefaultPackLoader load = [&packJson] {
        // Empty text selects the app's default pack. Capturing packJson by reference works because
        // the loader is used within this call.
        return packJson.empty() ? loadDefaultPack(kPicturesDecodedWhenDrawn) : loadInlinePack(packJson);
    };
    std::istringstream in(script);
    std::ostringstream out, err;
    RunResult result;
    // The qualified name selects the driver's function, not this helper of the same name.
    result.status = huruf::runHeadless(args, registry, load, in, out, err);
    result.errors = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
    return result;
}

}  // namespace huruf::test
