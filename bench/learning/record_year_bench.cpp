// What a kept learner record takes after a year of daily use, and what writing and reading
// it back costs. A simulated child practises every day for 365 days: two practice rounds
// planned from its record (answered right four times in five, a look-alike letter chosen
// otherwise), thirty answers in the drills and boards, and two lessons heard to the end.
// The counters give the file's bytes for one child and for four.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/learning/record_format.h"
#include "platform/learning/round_plan.h"

namespace {

using namespace huruf::learning;

std::vector<ChildRecord> aYearOfDailyUse(int children) {
    int today = 20'000;
    LearnerRecord record([&today] { return today; });
    for (int child = 1; child < children; ++child) record.addChild(child);
    SeededNumbers numbers(2027);
    for (int child = 0; child < children; ++child) {
        record.choose(std::size_t(child));
        for (int day = 0; day < 365; ++day) {
            today = 20'000 + day;
            for (int round = 0; round < 2; ++round) {
                for (const Question& q : planRound(record.mastery(), today, numbers.next())) {
                    AnswerReport answer;
                    answer.activity = "practiceRound";
                    answer.asked = unitKey(q.unit);
                    for (const Option& o : q.options) answer.options.push_back(o.text());
                    const int chosen = numbers.below(5) == 0 ? (q.answer + 1) % int(q.options.size()) : q.answer;
                    answer.chosen = q.options[std::size_t(chosen)].text();
                    answer.right = chosen == q.answer;
                    answer.unit = q.unit;
                    answer.chosenLetter = q.options[std::size_t(chosen)].letter;
                    answer.responseMs = 1'500 + numbers.below(6'000);
                    record.answered(answer);
                }
            }
            for (int i = 0; i < 30; ++i) {
                AnswerReport answer = contentAnswer("m1000000_1491", "item " + std::to_string(1 + numbers.below(28)),
                                                    {"1", "2", "3"}, std::to_string(1 + numbers.below(3)));
                answer.responseMs = 2'000 + numbers.below(5'000);
                record.answered(answer);
            }
            record.lessonHeard("Symbol17copy" + std::to_string(numbers.below(28)));
            record.lessonHeard("Symbol17copy" + std::to_string(numbers.below(28)));
        }
    }
    return record.children();
}

void recordAfterAYear(benchmark::State& state) {
    const std::vector<ChildRecord> children = aYearOfDailyUse(int(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = encodeRecord(children);
        const DecodedRecord back = decodeRecord(file);
        benchmark::DoNotOptimize(back.children.size());
        bytes = file.size();
    }
    state.counters["bytes"] = double(bytes);
    state.counters["answers_kept"] = double(children.front().answers.size());
    state.counters["practice_days"] = double(children.front().practiceMsByDay.size());
}
BENCHMARK(recordAfterAYear)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
