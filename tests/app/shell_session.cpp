/*
 * Runs script lines on a headless session that writes to a string stream, and hands tests the
 * lines written since they last took any, with m_read marking how far they have read.
 */
#include "shell_session.h"

#include "support/test_pack.h"

namespace huruf::test {

ShellSession::ShellSession(const ShellPackOptions& pack, const SimulatedAdOptions& ads)
    : m_pack(packFromJson(shellPackJson(pack))),
      m_session(std::make_unique<HeadlessSession>(*m_pack, appRegistry(), ads, m_out)) {
    m_session->start();
}

bool ShellSession::run(const std::string& script) {
    std::istringstream lines(script);
    bool ok = true;
    // runLine stands before ok, so the lines after a failed one still run.
    for (std::string line; std::getline(lines, line);) ok = m_session->runLine(line) && ok;
    return ok;
}

std::vector<std::string> ShellSession::takeLines() {
    const std::string all = m_out.str();
    std::istringstream fresh(all.substr(m_read));
    m_read = all.size();
    std::vector<std::string> lines;
    for (std::string line; std::getline(fresh, line);) lines.push_back(line);
    return lines;
}

// Lines without the prefix are consumed too and cannot be taken later.
std::vector<std::string> ShellSession::takeLines(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& line : takeLines())
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

nlohmann::json ShellSession::state() {
    const std::size_t before = m_out.str().size();
    m_session->runLine("state");
    const std::string all = m_out.str();
    std::string line = all.substr(before);
    // The state line is not part of what the test reads next.
    m_out.str(all.substr(0, before));
    // Setting the text puts the write position back at the start; without this seek the next
    // output would overwrite the old.
    m_out.seekp(0, std::ios::end);
    return nlohmann::json::parse(line.substr(6));
}

}  // namespace huruf::test
