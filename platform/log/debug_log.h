#pragma once
// The developer's debug log: the app writes short fixed messages here; the user never sees them.

#include <string>
#include <string_view>
#include <vector>

namespace huruf {

class DebugLog {
public:
    virtual ~DebugLog() = default;
    virtual void write(std::string_view message) = 0;
};

// Keeps every message, for tests.
class RecordingLog : public DebugLog {
public:
    void write(std::string_view message) override { m_messages.emplace_back(message); }
    const std::vector<std::string>& messages() const { return m_messages; }

private:
    std::vector<std::string> m_messages;
};

}  // namespace huruf
