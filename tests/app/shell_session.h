#pragma once
// A headless session on the shell pack that tests drive line by line and through the
// runtime directly, reading what it printed.

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "headless/headless_session.h"
#include "shell_pack.h"

namespace huruf::test {

class ShellSession {
public:
    explicit ShellSession(const ShellPackOptions& pack = {}, const SimulatedAdOptions& ads = {});
    // Runs script lines; returns false when one printed an error.
    bool run(const std::string& script);
    // The state line's fields now.
    nlohmann::json state();
    // Lines printed since the last call.
    std::vector<std::string> takeLines();
    // Only the lines that start with `prefix`, since the last call.
    std::vector<std::string> takeLines(const std::string& prefix);
    Clip& root() { return m_session->runtime().root(); }
    HeadlessSession& session() { return *m_session; }
    // Plays the intro up to the menu frame.
    void toMenu() { run("tick 63"); }

private:
    std::unique_ptr<ContentPack> m_pack;
    std::ostringstream m_out;
    std::size_t m_read = 0;
    std::unique_ptr<HeadlessSession> m_session;
};

}  // namespace huruf::test
