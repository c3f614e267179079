/*
 * Drives one headless session in process and turns its printed text into values a test can check.
 * Output gathers in a single stream that is not emptied, with a read position marking what has
 * been handed out. Queries print into the same stream, but their text is cut off again.
 */
#include "support/script_session.h"

#include <gtest/gtest.h>

#include "support/test_pack.h"

namespace huruf::test {

ScriptSession::ScriptSession(const std::string& packJson, const BehaviourRegistry& registry,
                             const SimulatedAdOptions& ads, PolledHttpClient* http)
    : ScriptSession(packFromJson(packJson), registry, ads, http) {}

// Members are built in declaration order, so the pack, stream and warning list exist before the
// session that uses them, and outlive it on destruction.
ScriptSession::ScriptSession(std::unique_ptr<ContentPack> pack, const BehaviourRegistry& registry,
                             const SimulatedAdOptions& ads, PolledHttpClient* http)
    : m_pack(std::move(pack)),
      m_session(std::make_unique<HeadlessSession>(*m_pack, registry, ads, m_out, http,
                                                  [this](std::string_view w) { m_warnings.emplace_back(w); })) {
    m_session->start();
}

ScriptSession::~ScriptSession() = default;

void ScriptSession::run(const std::string& script) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(m_session->runLine(line)) << line;
}

bool ScriptSession::tryRun(const std::string& script) {
    std::istringstream lines(script);
    bool ok = true;
    // The call stands before `&& ok` so that lines after a failed one still run.
    for (std::string line; std::getline(lines, line);) ok = m_session->runLine(line) && ok;
    return ok;
}

std::vector<std::string> ScriptSession::takeLines() {
    const std::string all = m_out.str();
    std::istringstream fresh(all.substr(m_read));
    m_read = all.size();
    std::vector<std::string> lines;
    for (std::string line; std::getline(fresh, line);) lines.push_back(line);
    return lines;
}

// Lines without the prefix are consumed too; a later call does not return them.
std::vector<std::string> ScriptSession::takeLines(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& line : takeLines())
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

nlohmann::json ScriptSession::quietly(const std::string& line, std::size_t prefixLength) {
    const std::string before = m_out.str();
    EXPECT_TRUE(m_session->runLine(line)) << line;
    const std::string printed = m_out.str().substr(before.size());
    m_out.str(before);
    // Setting the text puts the write position back at the start, so without this the next print
    // would overwrite earlier output.
    m_out.seekp(0, std::ios::end);
    if (printed.size() <= prefixLength) return nlohmann::json();
    return nlohmann::json::parse(printed.substr(prefixLength));
}

// The answer's JSON follows "state ", 6 characters; an object line has "object ", 7. An answer no
// longer than its prefix gives null.
nlohmann::json ScriptSession::state() { return quietly("state", 6); }

nlohmann::json ScriptSession::get(const std::string& path) { return quietly("get " + path, 7); }

}  // namespace huruf::test
