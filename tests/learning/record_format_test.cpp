// The learner record as a file: what is written reads back the same, and a file that is
// not one of ours, of a newer version, or damaged anywhere is refused with its reason.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/learning/record_format.h"

namespace huruf::learning {
namespace {

// Writes children to the record's text form, reads them back, and then feeds the reader bytes it
// must refuse. sampleChildren() fills a LearnerRecord with answers of different shapes, a lesson
// heard and a second child, and returns the children by value, so they outlive the record. The
// round trip goes through encodeRecord() and decodeRecord() and is compared field by field in
// expectSame(). The refusal table starts from the same sample, or from bodies that withBody()
// wraps in a matching header.
std::vector<ChildRecord> sampleChildren() {
    LearnerRecord record([] { return 20'000; });
    AnswerReport answer;
    answer.activity = "Drill3";
    answer.asked = "1.sound";
    answer.options = {"ب", "ت", "ث"};
    answer.chosen = "ت";
    // A wrong answer with a unit and another letter chosen is the shape that Mastery counts as a
    // confusion, here of letters 1 and 2, so the pairs have something to carry through the file.
    answer.right = false;
    answer.unit = Unit{1, Aspect::NameAndSound};
    answer.chosenLetter = 2;
    answer.responseMs = 2'300;
    record.answered(answer);
    // The same report is sent again with three fields changed; the activity, asked text, options,
    // chosen text and time are still those of the first answer.
    answer.right = true;
    answer.unit = Unit{5, Aspect::ShortVowels};
    answer.chosenLetter = -1;
    record.answered(answer);
    // This answer has no unit and no known rightness, so the file has to keep that third value
    // apart from right and wrong.
    record.answered(contentAnswer("Board", "item 3", {"a", "b"}, "a"));
    record.lessonHeard("Lesson7");
    record.addChild(2);
    return record.children();
}

// The ASSERT checks need a function that returns void. They leave it when sizes differ, before the
// loops index the shorter list.
void expectSame(const std::vector<ChildRecord>& a, const std::vector<ChildRecord>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t c = 0; c < a.size(); ++c) {
        EXPECT_EQ(a[c].picture, b[c].picture);
        // Units that were never answered are compared too, so progress that appears from nowhere
        // in reading is caught.
        for (int unit = 0; unit < kUnitCount; ++unit) {
            const UnitProgress &p = a[c].mastery.progress(Unit::fromIndex(unit)), &q = b[c].mastery.progress(Unit::fromIndex(unit));
            EXPECT_EQ(std::tie(p.box, p.right, p.wrong, p.lastStepDay, p.dueDay),
                      std::tie(q.box, q.right, q.wrong, q.lastStepDay, q.dueDay)) << "unit " << unit;
        }
        const auto pairs = a[c].mastery.confusedPairs(), pairsBack = b[c].mastery.confusedPairs();
        ASSERT_EQ(pairs.size(), pairsBack.size());
        for (std::size_t i = 0; i < pairs.size(); ++i)
            EXPECT_EQ(std::tie(pairs[i].first, pairs[i].second, pairs[i].times),
                      std::tie(pairsBack[i].first, pairsBack[i].second, pairsBack[i].times));
        ASSERT_EQ(a[c].answers.size(), b[c].answers.size());
        for (std::size_t i = 0; i < a[c].answers.size(); ++i) {
            const AnswerEntry &x = a[c].answers[i], &y = b[c].answers[i];
            EXPECT_EQ(std::tie(x.day, x.activity, x.asked, x.options, x.chosen, x.right, x.responseMs),
                      std::tie(y.day, y.activity, y.asked, y.options, y.chosen, y.right, y.responseMs));
        }
        EXPECT_EQ(a[c].lessonsHeard, b[c].lessonsHeard);
        EXPECT_EQ(a[c].practiceMsByDay, b[c].practiceMsByDay);
    }
}

TEST(RecordFormat, WhatIsWrittenReadsBackTheSame) {
    const std::vector<ChildRecord> children = sampleChildren();
    const DecodedRecord back = decodeRecord(encodeRecord(children));
    ASSERT_TRUE(back.ok()) << back.why;
    expectSame(children, back.children);
    // The version is spelled out here, not taken from kRecordVersion, so raising the constant
    // makes this line fail.
    EXPECT_TRUE(encodeRecord(children).starts_with("huruf-record 1\n"));
}

// A record whose body is `body`, with a checksum that matches it.
std::string withBody(const std::string& body, int version = kRecordVersion) {
    // Eight hex digits and the closing null. The format pads with zeros, so the checksum has the
    // same width for each body.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", crc32(body));
    return "huruf-record " + std::to_string(version) + "\n" + crc + " " + std::to_string(body.size()) + "\n" + body;
}

// Rows made with withBody() have a right checksum and length, so their refusal has to come from
// the version or from the body itself. For "{}" it gives the version line, then the checksum and
// the length 2, then the body. The newer version must be reported as Newer though "{}" holds no
// children, so the version is judged ahead of the content.
TEST(RecordFormat, RefusesWhatIsNotAWholeRecordOfThisVersion) {
    using Problem = DecodedRecord::Problem;
    const std::string good = encodeRecord(sampleChildren());
    std::string flipped = good;
    // One bit changes near the end while the length stays the same, so the byte count in the
    // header cannot give it away.
    flipped[flipped.size() - 5] ^= 0x20;
    const struct {
        const char* what;
        std::string bytes;
        Problem problem;
    } rows[] = {
        {"empty", "", Problem::Foreign},
        {"another program's file", "PK\x03\x04 zip bytes", Problem::Foreign},
        {"JSON alone", "{\"children\": []}", Problem::Foreign},
        {"a newer version", withBody("{}", kRecordVersion + 1), Problem::Newer},
        {"version not a number", "huruf-record x\n", Problem::Damaged},
        {"no checksum line", "huruf-record 1\n", Problem::Damaged},
        {"cut short", good.substr(0, good.size() - 10), Problem::Damaged},
        {"bytes added", good + "xx", Problem::Damaged},
        {"a byte changed", flipped, Problem::Damaged},
        {"checksum of letters", "huruf-record 1\nzzzzzzzz 2\n{}", Problem::Damaged},
        {"body not JSON, checksum right", withBody("not json"), Problem::Damaged},
        {"no children", withBody(R"({"children":[]})"), Problem::Damaged},
        {"a unit past the course", withBody(R"({"children":[{"picture":0,"units":[[999,1,1,0,0,1]],"confusions":[],"answers":[],"lessons":{},"practice":[]}]})"),
         Problem::Damaged},
        {"a box past the top", withBody(R"({"children":[{"picture":0,"units":[[3,9,1,0,0,1]],"confusions":[],"answers":[],"lessons":{},"practice":[]}]})"),
         Problem::Damaged},
        {"a letter past the alphabet", withBody(R"({"children":[{"picture":0,"units":[],"confusions":[[1,40,2]],"answers":[],"lessons":{},"practice":[]}]})"),
         Problem::Damaged},
        {"five children", withBody(R"({"children":[)" + std::string(R"({"picture":0,"units":[],"confusions":[],"answers":[],"lessons":{},"practice":[]},)") + std::string(R"({"picture":0,"units":[],"confusions":[],"answers":[],"lessons":{},"practice":[]},)") + std::string(R"({"picture":0,"units":[],"confusions":[],"answers":[],"lessons":{},"practice":[]},)") + std::string(R"({"picture":0,"units":[],"confusions":[],"answers":[],"lessons":{},"practice":[]},)") + R"({"picture":0,"units":[],"confusions":[],"answers":[],"lessons":{},"practice":[]}]})"),
         Problem::Damaged},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const DecodedRecord decoded = decodeRecord(row.bytes);
        EXPECT_EQ(decoded.problem, row.problem);
        // A refusal must give its reason and must not hand over children read before the fault was
        // found.
        EXPECT_FALSE(decoded.why.empty());
        EXPECT_TRUE(decoded.children.empty());
    }
}

}  // namespace
}  // namespace huruf::learning
