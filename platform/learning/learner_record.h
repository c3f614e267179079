#pragma once
// The learner record: every answer a child gives, the lessons heard to the end, minutes of
// practice per day, and the mastery they make, for up to four children. It lives in memory
// for the run; keeping it between runs is a grown-up's choice that a host acts on.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/learning/learner_services.h"

namespace huruf::learning {

inline constexpr int kMostChildren = 4;
// Answers kept one by one, most recent last; older ones live on in the mastery they made.
inline constexpr std::size_t kAnswersKept = 400;
// An answer counts at most this long towards minutes of practice (a child who walked away).
inline constexpr std::int64_t kLongestCountedAnswerMs = 60'000;

struct AnswerEntry {
    int day = 0;
    std::string activity;
    std::string asked;
    std::vector<std::string> options;
    std::string chosen;
    int right = -1;  // 1, 0, or -1: unknown
    std::int64_t responseMs = -1;
};

struct ChildRecord {
    int picture = 0;  // which picture stands for the child when the app starts
    Mastery mastery;
    std::deque<AnswerEntry> answers;
    std::map<std::string, int> lessonsHeard;
    std::map<int, std::int64_t> practiceMsByDay;
};

class LearnerRecord final : public LearnerServices {
public:
    // `today` gives the day now: the app's clock in the driver, the calendar in a window.
    explicit LearnerRecord(std::function<int()> today);

    bool answered(const AnswerReport& answer) override;
    void lessonHeard(std::string_view lesson) override;
    const Mastery& mastery() const override { return current().mastery; }
    int today() const override { return m_today(); }
    std::optional<AnswerReport> hardest(std::string_view activity) const override;

    const std::vector<ChildRecord>& children() const { return m_children; }
    std::size_t currentChild() const { return m_current; }
    const ChildRecord& current() const { return m_children[m_current]; }
    // A new child; false when four are kept already.
    bool addChild(int picture);
    void choose(std::size_t child);
    void removeChild(std::size_t child);
    // Puts a record read back in place of this one.
    void replace(std::vector<ChildRecord> children);
    // Counts every change, so a keeper knows when to write.
    std::uint64_t changes() const { return m_changes; }

private:
    ChildRecord& mutableCurrent() { return m_children[m_current]; }

    std::function<int()> m_today;
    std::vector<ChildRecord> m_children;
    std::size_t m_current = 0;
    std::uint64_t m_changes = 0;
};

}  // namespace huruf::learning
