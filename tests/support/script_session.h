#pragma once
// A headless session that tests drive line by line, reading what it printed and the state of
// objects, on a pack of their own.

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_session.h"
#include "support/test_pack.h"

namespace huruf::test {

// The one in-process session tests run the app in: the driver's session on a pack of the
// test's own, driven by script lines or by calls on its runtime, its output read back.
class ScriptSession {
public:
    // `http`: the client the session fetches with; null: a libcurl client of its own.
    ScriptSession(const std::string& packJson, const BehaviourRegistry& registry = noBehaviours(),
                  const SimulatedAdOptions& ads = {}, PolledHttpClient* http = nullptr);
    ScriptSession(std::unique_ptr<ContentPack> pack, const BehaviourRegistry& registry,
                  const SimulatedAdOptions& ads = {}, PolledHttpClient* http = nullptr);
    ~ScriptSession();
    // Runs script lines; a line that prints an error fails the test.
    void run(const std::string& script);
    // Runs script lines where some may fail; false when one printed an error.
    bool tryRun(const std::string& script);
    // Lines printed since the last call, all or only those that start with `prefix`.
    std::vector<std::string> takeLines();
    std::vector<std::string> takeLines(const std::string& prefix);
    // The state line and an object line now; neither counts as printed.
    nlohmann::json state();
    nlohmann::json get(const std::string& path);
    // Runs the next `n` frames of the loop.
    void tick(int n = 1) { run("tick " + std::to_string(n)); }
    // The runtime's warnings so far (they go nowhere else).
    const std::vector<std::string>& warnings() const { return m_warnings; }
    // Plays the intro up to the menu frame.
    void toMenu() { run("tick 63"); }
    Clip& root() { return m_session->runtime().root(); }
    Runtime& runtime() { return m_session->runtime(); }
    HeadlessSession& session() { return *m_session; }

private:
    nlohmann::json quietly(const std::string& line, std::size_t prefixLength);

    std::unique_ptr<ContentPack> m_pack;
    std::ostringstream m_out;
    std::size_t m_read = 0;
    std::vector<std::string> m_warnings;
    std::unique_ptr<HeadlessSession> m_session;
};

}  // namespace huruf::test
