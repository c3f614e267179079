/*
 * Runs scripts against a headless session and hands tests what it prints. All output gathers in
 * one string stream: takeLines returns the part beyond the m_read offset and moves that offset on,
 * while state and get go through quietly, which takes its own output out again so that queries do
 * not show up in takeLines. The session is started by its constructor.
 */
#include "lesson_session.h"

#include <gtest/gtest.h>

#include "runtime/clip.h"
#include "runtime/runtime.h"
#include "support/test_pack.h"

namespace huruf::test {

const BehaviourRegistry& lessonRegistry() {
    static const BehaviourRegistry registry = [] {
        BehaviourRegistry r = appRegistry();
        addLambdas(r, "Probe", {{1, [](Clip& self) {
                                     self.runtime().log().write("arrived " + std::to_string(self.root().currentFrame()));
                                 }}});
        addLambdas(r, "JumpKicker", {{1, [](Clip& self) { self.at("j").playFrom(2); }}});
        return r;
    }();
    return registry;
}

LessonSession::LessonSession(const std::string& packJson, const BehaviourRegistry& registry)
    : LessonSession(packFromJson(packJson), registry) {}

LessonSession::LessonSession(std::unique_ptr<ContentPack> pack, const BehaviourRegistry& registry)
    : m_pack(std::move(pack)),
      m_session(std::make_unique<HeadlessSession>(*m_pack, registry, SimulatedAdOptions{}, m_out)) {
    m_session->start();
}

LessonSession::~LessonSession() = default;

void LessonSession::run(const std::string& script) {
    // A failing line is recorded and the lines after it still run.
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(m_session->runLine(line)) << line;
}

std::vector<std::string> LessonSession::takeLines() {
    const std::string all = m_out.str();
    std::istringstream fresh(all.substr(m_read));
    m_read = all.size();
    std::vector<std::string> lines;
    for (std::string line; std::getline(fresh, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> LessonSession::takeLines(const std::string& prefix) {
    std::vector<std::string> out;
    // Lines without the prefix are consumed too and cannot be read later.
    for (auto& line : takeLines())
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

nlohmann::json LessonSession::quietly(const std::string& line, std::size_t prefixLength) {
    const std::string before = m_out.str();
    EXPECT_TRUE(m_session->runLine(line)) << line;
    const std::string printed = m_out.str().substr(before.size());
    // Setting the text puts the write position back at the start, so without the seek the next
    // output would overwrite the earliest lines. The restored length also keeps m_read valid.
    m_out.str(before);
    m_out.seekp(0, std::ios::end);
    if (printed.size() <= prefixLength) return nlohmann::json();
    return nlohmann::json::parse(printed.substr(prefixLength));
}

nlohmann::json LessonSession::state() { return quietly("state", 6); }

nlohmann::json LessonSession::get(const std::string& path) { return quietly("get " + path, 7); }

}  // namespace huruf::test
