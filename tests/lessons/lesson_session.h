#pragma once
// A headless session that tests drive line by line, reading what it printed and the state of
// objects, on a pack of their own and the app's behaviours plus a few test helpers.

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "headless/headless_session.h"

namespace huruf::test {

// The app's behaviours, plus "Probe" (writes "arrived G" to the debug log when created, G
// being the root's global frame) and "JumpKicker" (plays its child `j` from frame 2 when
// created, the way a lesson's second frame plays m01).
const BehaviourRegistry& lessonRegistry();

class LessonSession {
public:
    explicit LessonSession(const std::string& packJson, const BehaviourRegistry& registry = lessonRegistry());
    explicit LessonSession(std::unique_ptr<ContentPack> pack, const BehaviourRegistry& registry = lessonRegistry());
    ~LessonSession();
    // Runs script lines; a line that prints an error fails the test.
    void run(const std::string& script);
    // Lines printed since the last call, all or only those that start with `prefix`.
    std::vector<std::string> takeLines();
    std::vector<std::string> takeLines(const std::string& prefix);
    // The state line and an object line now; neither counts as printed.
    nlohmann::json state();
    nlohmann::json get(const std::string& path);
    // Plays the intro up to the menu frame.
    void toMenu() { run("tick 63"); }

private:
    nlohmann::json quietly(const std::string& line, std::size_t prefixLength);

    std::unique_ptr<ContentPack> m_pack;
    std::ostringstream m_out;
    std::size_t m_read = 0;
    std::unique_ptr<HeadlessSession> m_session;
};

}  // namespace huruf::test
