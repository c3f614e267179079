/*
 * Keeps a list of children and sends each report to the chosen one. An answer goes into that
 * child's log and practice time, and on to the mastery when its unit and rightness are known. The
 * list is never empty and the chosen index stays inside it, which current() relies on.
 */
#include "platform/learning/learner_record.h"

#include <algorithm>

namespace huruf::learning {

LearnerRecord::LearnerRecord(std::function<int()> today) : m_today(std::move(today)), m_children(1) {}

bool LearnerRecord::answered(const AnswerReport& answer) {
    ChildRecord& child = mutableCurrent();
    const int day = today();
    child.answers.push_back({day, answer.activity, answer.asked, answer.options, answer.chosen,
                             answer.right ? int(*answer.right) : -1, answer.responseMs});
    // The 401st answer pushes out the oldest.
    if (child.answers.size() > kAnswersKept) child.answers.pop_front();
    // An unknown time (-1) adds nothing, and 90,000 ms counts as 60,000.
    if (answer.responseMs > 0) child.practiceMsByDay[day] += std::min(answer.responseMs, kLongestCountedAnswerMs);
    ++m_changes;
    // Such an answer stays in the log and the practice time but cannot move a box.
    if (!answer.unit || !answer.right) return false;
    return child.mastery.apply({*answer.unit, *answer.right, day, answer.chosenLetter});
}

// Walks from the newest answer back, noting what was answered right on the way. With item 1 wrong,
// item 2 wrong, then item 2 right, it passes over item 2 and returns item 1. Entries of unknown
// rightness neither match nor clear anything.
std::optional<AnswerReport> LearnerRecord::hardest(std::string_view activity) const {
    std::vector<std::string_view> rightSince;
    const auto& answers = current().answers;
    for (auto a = answers.rbegin(); a != answers.rend(); ++a) {
        if (a->activity != activity) continue;
        if (a->right == 1) {
            rightSince.push_back(a->asked);
        } else if (a->right == 0 && std::find(rightSince.begin(), rightSince.end(), a->asked) == rightSince.end()) {
            AnswerReport hard = contentAnswer(a->activity, a->asked, a->options, a->chosen);
            hard.right = false;
            return hard;
        }
    }
    return std::nullopt;
}

void LearnerRecord::lessonHeard(std::string_view lesson) {
    ++mutableCurrent().lessonsHeard[std::string(lesson)];
    ++m_changes;
}

bool LearnerRecord::addChild(int picture) {
    if (int(m_children.size()) >= kMostChildren) return false;
    m_children.push_back({});
    m_children.back().picture = picture;
    ++m_changes;
    return true;
}

// An index out of range leaves the choice as it was.
void LearnerRecord::choose(std::size_t child) {
    if (child < m_children.size()) m_current = child;
}

void LearnerRecord::removeChild(std::size_t child) {
    if (child >= m_children.size()) return;
    m_children.erase(m_children.begin() + std::ptrdiff_t(child));
    if (m_children.empty()) m_children.emplace_back();
    // Relies on the refill above: on an empty list, size() - 1 would wrap round.
    m_current = std::min(m_current, m_children.size() - 1);
    ++m_changes;
}

// An empty list becomes one blank child, and children past the fourth are dropped.
void LearnerRecord::replace(std::vector<ChildRecord> children) {
    if (children.empty()) children.emplace_back();
    if (children.size() > std::size_t(kMostChildren)) children.resize(std::size_t(kMostChildren));
    m_children = std::move(children);
    m_current = 0;
    ++m_changes;
}

}  // namespace huruf::learning
