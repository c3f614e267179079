/*
 * Assembles a pack around one clip class and reads back what a headless run of it printed. The
 * chained calls only collect JSON fragments; text() turns them into a whole document without
 * changing them, so it can be called again after more are added. The run's lines are then parsed
 * as plain objects or grouped into steps.
 */
#include "support/host_pack.h"

#include <gtest/gtest.h>

namespace huruf::test {

using nlohmann::json;

RunResult runOnHost(const HostPack& pack, const std::string& script) {
    RunResult result = runHeadless(pack.text(), script, {}, appRegistry());
    EXPECT_EQ(result.status, 0) << result.errors;
    return result;
}

HostPack::HostPack(std::string symbol, int frames) : m_symbol(std::move(symbol)), m_frames(frames) {}

HostPack& HostPack::button(const std::string& name, int from, int to) {
    m_items.push_back({{"symbol", "TestButton"}, {"name", name}, {"frames", {from, to}}});
    return *this;
}

HostPack& HostPack::spark(const std::string& name, int from, int to) {
    m_items.push_back({{"symbol", "Spark"}, {"name", name}, {"frames", {from, to}}});
    return *this;
}

HostPack& HostPack::sound(int frame, const std::string& id, double seconds) {
    // Tones are keyed by id, and root sounds share the same table: using an id again adds another
    // placement but replaces the tone for both.
    m_tones[id] = {{"tone", {{"hz", 440}, {"seconds", seconds}}}};
    m_sounds.push_back({{"frame", frame}, {"sound", id}});
    return *this;
}

HostPack& HostPack::rootSound(const std::string& id, double seconds) {
    m_tones[id] = {{"tone", {{"hz", 220}, {"seconds", seconds}}}};
    m_rootSounds.push_back({{"frame", 1}, {"sound", id}});
    return *this;
}

std::string HostPack::text() const {
    const json square = json::array({{{"shape", "rect"}, {"x", 0}, {"y", 0}, {"width", 10}, {"height", 10},
                                      {"fill", "#000000"}}});
    json clip = {{"frames", m_frames}};
    // All buttons and sparks share one layer, hence an array that holds the single array of items.
    if (!m_items.empty()) clip["layers"] = json::array({m_items});
    if (!m_sounds.empty()) clip["sounds"] = m_sounds;
    json root = {{"frames", 1}, {"layers", json::array({json::array({{{"symbol", m_symbol}, {"name", "d"}}})})}};
    if (!m_rootSounds.empty()) root["sounds"] = m_rootSounds;
    const json symbols = {{"TestRoot", root},
                          {m_symbol, clip},
                          {"TestButton", {{"kind", "button"}, {"up", square}}},
                          {"Spark", {{"frames", 20}}}};
    // Going through text turns json into the ordered_json that packDocument takes; the members
    // arrive sorted by key.
    return packDocument(nlohmann::ordered_json::parse(symbols.dump()), nlohmann::ordered_json::parse(m_tones.dump()),
                        "TestRoot");
}

std::vector<json> objectLines(const RunResult& run) {
    std::vector<json> out;
    for (const std::string& line : run.linesStartingWith("object ")) out.push_back(json::parse(line.substr(7)));
    return out;
}

std::vector<Step> stepsByObject(const RunResult& run) {
    // One step is open at a time: an object line closes it and opens the next, and the one still
    // open at the end is dropped. Lines "sound a", "object x", "sound b" give one step with a and
    // x; b is left out.
    std::vector<Step> steps(1);
    for (const std::string& line : run.lines) {
        if (line.rfind("sound ", 0) == 0) steps.back().sounds.push_back(line);
        if (line.rfind("object ", 0) == 0) {
            steps.back().object = json::parse(line.substr(7));
            steps.emplace_back();
        }
    }
    steps.pop_back();
    return steps;
}

}  // namespace huruf::test
