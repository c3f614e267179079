#pragma once
// A small inline pack for behaviour tests of one clip class: the root `TestRoot` (no
// behaviour) holds one instance `d` of the clip under test, whose frames carry buttons,
// an animated clip and sounds as the test asks.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/test_pack.h"

namespace huruf::test {

class HostPack {
public:
    HostPack(std::string symbol, int frames);

    // A button instance on frames from..to of the clip under test.
    HostPack& button(const std::string& name, int from, int to);
    // A 20-frame clip without behaviour (`Spark`), to watch content start again.
    HostPack& spark(const std::string& name, int from, int to);
    // A tone of `seconds` placed on `frame` of the clip under test.
    HostPack& sound(int frame, const std::string& id, double seconds = 5);
    // A long tone on the root's only frame: a sound playing from start-up on.
    HostPack& rootSound(const std::string& id, double seconds = 60);

    std::string text() const;

private:
    std::string m_symbol;
    int m_frames;
    nlohmann::json m_items = nlohmann::json::array();
    nlohmann::json m_sounds = nlohmann::json::array();
    nlohmann::json m_rootSounds = nlohmann::json::array();
    nlohmann::json m_tones = nlohmann::json::object();
};

// Runs a script on the pack with the app's behaviours; a failing line fails the test.
RunResult runOnHost(const HostPack& pack, const std::string& script);

// The `object` lines of a run, parsed, in order.
std::vector<nlohmann::json> objectLines(const RunResult& run);

// What a run printed up to each `object` line: the sound lines since the previous one.
struct Step {
    std::vector<std::string> sounds;  // the "sound ..." lines
    nlohmann::json object;            // the object line that closed the step
};
std::vector<Step> stepsByObject(const RunResult& run);

}  // namespace huruf::test
