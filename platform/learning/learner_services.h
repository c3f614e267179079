#pragma once
// What behaviour classes reach of the learner record, as they reach sounds: report an
// answer or a lesson heard to the end, and read the mastery that practice plans from. A
// report changes nothing the class does or shows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/learning/mastery.h"

namespace huruf::learning {

struct AnswerReport {
    std::string activity;              // the symbol of the clip that asked
    std::string asked;                 // a unit's key, or what the content asked ("item 3")
    std::vector<std::string> options;  // what was offered
    std::string chosen;
    std::optional<bool> right;         // unknown where only the drawn content knows it
    std::optional<Unit> unit;          // the course's unit, where the asker knows it
    int chosenLetter = -1;             // the letter tapped, for confusions; -1: none
    std::int64_t responseMs = -1;      // from the question to the answer; -1: unknown
};

class LearnerServices {
public:
    // Records the answer; true when it moved its unit up a box.
    virtual bool answered(const AnswerReport& answer) = 0;
    virtual void lessonHeard(std::string_view lesson) = 0;
    virtual const Mastery& mastery() const = 0;
    // Days counted by the record: a child's days of practice.
    virtual int today() const = 0;
    // What `activity` asked that the child found hard lately: the latest answer to it that
    // was wrong, of what was not answered right since (its activity, asked, options, chosen
    // and rightness); nothing when there is none.
    virtual std::optional<AnswerReport> hardest(std::string_view activity) const = 0;

protected:
    ~LearnerServices() = default;
};

// An answer whose rightness only the drawn content knows: what was asked, offered and chosen.
inline AnswerReport contentAnswer(std::string activity, std::string asked, std::vector<std::string> options,
                                  std::string chosen) {
    AnswerReport report;
    report.activity = std::move(activity);
    report.asked = std::move(asked);
    report.options = std::move(options);
    report.chosen = std::move(chosen);
    return report;
}

// Reports to the record where there is one.
inline void reportAnswer(LearnerServices* learner, const AnswerReport& answer) {
    if (learner) learner->answered(answer);
}

}  // namespace huruf::learning
