/*
 * Turns the learner record into a full-stage page in two steps. cornerFacts copies what is needed
 * into plain strings and numbers, and cornerPage builds overlay parts from those alone, never
 * touching the record. The draw helpers append to one Overlay, so the order of the calls is the
 * stacking order: paper first, then what lies on it. Each block gets its own area and fills it
 * from the right, as Arabic is read.
 */
#include "platform/host/corner_page.h"

#include <algorithm>
#include <cmath>

#include "platform/host/card_colours.h"
#include "platform/host/child_picture.h"

namespace huruf {

namespace {

using learning::Aspect;
using learning::UnitState;

constexpr OverlayColour kPaper{0.99, 0.98, 0.95};
constexpr OverlayColour kNotMet{0.88, 0.88, 0.90};
constexpr OverlayColour kLearning{0.96, 0.71, 0.26};
constexpr OverlayColour kKnown{0.26, 0.67, 0.45};
constexpr OverlayColour kRule{0.80, 0.80, 0.83};

struct Column {
    const char* arabic;
    const char* english;
};
// The map's columns in the course's order, read from the right.
constexpr Column kColumns[learning::kAspectCount] = {
    {"الاسم والصوت", "Name, sound"}, {"الأشكال", "Forms"},    {"الحركات", "Short vowels"},
    {"المدود", "Long vowels"},       {"التنوين", "Tanween"}, {"الشدة", "Shadda"},
};

// These characters are the format of CornerFacts::map, and stateColour reads them back, so the two
// must change together.
char stateMark(UnitState state) {
    switch (state) {
        case UnitState::New: return '-';
        case UnitState::Learning: return 'l';
        case UnitState::Known: return 'k';
    }
    return '-';
}

// Any mark other than 'k' or 'l' is coloured as not met.
OverlayColour stateColour(char mark) { return mark == 'k' ? kKnown : mark == 'l' ? kLearning : kNotMet; }

OverlayPart box(StageBox at, OverlayColour colour) { return OverlayPart::filled(OverlayPart::Kind::Box, at, colour); }

// Arabic on top, English beneath, in the box.
void twoLines(Overlay& out, StageBox at, const std::string& arabic, const std::string& english, double size,
              OverlayColour colour = card::kInk) {
    out.parts.push_back(OverlayPart::label({at.x, at.y, at.width, at.height * 0.55}, arabic, size, colour));
    // Only the default ink gets a quieter English line. Any other colour was chosen for its
    // background, as with paper on the close button, and serves both lines.
    const OverlayColour under = colour == card::kInk ? card::kQuiet : colour;
    out.parts.push_back(
        OverlayPart::label({at.x, at.y + at.height * 0.55, at.width, at.height * 0.45}, english, size * 0.75, under));
}

void drawMap(Overlay& out, const CornerFacts& facts, StageBox area) {
    // The letter's column at the right, then the aspects leftwards.
    const double letterWidth = area.width * 0.10;
    // With six aspects, each cell takes 15% of the width.
    const double cellWidth = (area.width - letterWidth) / learning::kAspectCount;
    const double headHeight = 44;
    // The floor of 1 avoids dividing by zero when the map is empty. On a stage 800 high the area
    // is 628, which leaves 584 for rows, or about 20.9 each for 28 letters.
    const double rowHeight = (area.height - headHeight) / double(std::max<std::size_t>(facts.map.size(), 1));
    const double right = area.x + area.width;
    for (int column = 0; column < learning::kAspectCount; ++column) {
        const double x = right - letterWidth - (column + 1) * cellWidth;
        twoLines(out, {x, area.y, cellWidth, headHeight}, kColumns[column].arabic, kColumns[column].english, 14);
    }
    for (std::size_t row = 0; row < facts.map.size(); ++row) {
        const std::string& line = facts.map[row];
        // The first space ends the letter's text, so that text must hold no space itself, and
        // exactly one mark for each aspect must follow it, as cornerFacts writes them.
        const std::size_t space = line.find(' ');
        const double y = area.y + headHeight + double(row) * rowHeight;
        out.parts.push_back(
            OverlayPart::label({right - letterWidth, y, letterWidth, rowHeight}, line.substr(0, space), rowHeight * 0.8, card::kInk));
        for (int column = 0; column < learning::kAspectCount; ++column) {
            const char mark = line[space + 1 + std::size_t(column)];
            const double x = right - letterWidth - (column + 1) * cellWidth;
            // The insets leave gaps of 4 between columns and 3 between rows.
            out.parts.push_back(box({x + 2, y + 1.5, cellWidth - 4, rowHeight - 3}, stateColour(mark)));
        }
    }
}

void drawLegend(Overlay& out, StageBox area) {
    const struct {
        OverlayColour colour;
        const char *arabic, *english;
    } entries[] = {{kNotMet, "لم يبدأ", "Not met"}, {kLearning, "يتعلم", "Learning"}, {kKnown, "يعرف", "Known"}};
    const double width = area.width / 3;
    for (int i = 0; i < 3; ++i) {
        const double x = area.x + area.width - (i + 1) * width;  // from the right
        // The swatch ends 8 short of the entry's right edge, and the text box stops 6 before the
        // swatch begins.
        out.parts.push_back(box({x + width - 34, area.y + 8, 26, 26}, entries[i].colour));
        twoLines(out, {x, area.y, width - 40, area.height}, entries[i].arabic, entries[i].english, 16);
    }
}

void drawPairs(Overlay& out, const CornerFacts& facts, StageBox area) {
    twoLines(out, {area.x, area.y, area.width, 50}, "الحروف التي يخلط بينها أكثر", "Letters mixed up most", 22);
    if (facts.confusions.empty()) {
        twoLines(out, {area.x, area.y + 60, area.width, 40}, "لا شيء بعد", "None yet", 18);
        return;
    }
    // Divided by the most pairs there can be, not by those found, so a lone pair keeps its size.
    // More than kCornerPairs would run past the left edge.
    const double width = area.width / kCornerPairs;
    for (std::size_t i = 0; i < facts.confusions.size(); ++i) {
        const auto& pair = facts.confusions[i];
        const double x = area.x + area.width - double(i + 1) * width;
        out.parts.push_back(box({x + 6, area.y + 58, width - 12, 70}, kNotMet));
        out.parts.push_back(OverlayPart::label({x, area.y + 60, width, 44}, pair.first + " / " + pair.second, 30, card::kInk));
        out.parts.push_back(OverlayPart::label({x, area.y + 102, width, 24}, "× " + std::to_string(pair.times), 16, card::kQuiet));
    }
}

void drawMinutes(Overlay& out, const CornerFacts& facts, StageBox area) {
    twoLines(out, {area.x, area.y, area.width, 50}, "دقائق التدرب كل يوم، أسبوعان", "Minutes of practice a day, two weeks",
             22);
    // The scale never drops below 5 minutes, so two idle weeks do not divide by zero and a best
    // day of 2 minutes fills only 40% of the chart. The list must not be empty, and cornerFacts
    // always gives kCornerDays entries.
    const int most = std::max(5, *std::max_element(facts.minutes.begin(), facts.minutes.end()));
    const double chartTop = area.y + 60, chartHeight = area.height - 60 - 30;
    const double width = area.width / double(facts.minutes.size());
    // Time runs as the page reads: the oldest day at the right, today at the left.
    for (std::size_t day = 0; day < facts.minutes.size(); ++day) {
        const double x = area.x + area.width - double(day + 1) * width;
        // Multiplying first keeps this in floating point: 3 minutes out of 12 in a chart 160 high
        // gives 40.
        const double height = chartHeight * facts.minutes[day] / most;
        out.parts.push_back(box({x + 4, chartTop, width - 8, chartHeight}, kNotMet));
        if (height > 0) out.parts.push_back(box({x + 4, chartTop + chartHeight - height, width - 8, height}, card::kAccent));
        out.parts.push_back(OverlayPart::label({x, chartTop + chartHeight, width, 26},
                                               std::to_string(facts.minutes[day]), 14, card::kQuiet));
    }
    // Today is the last entry and so the leftmost column, which is why the label starts at the
    // area's left edge.
    out.parts.push_back(OverlayPart::label({area.x, chartTop - 20, width * 2, 18}, "اليوم · today", 13, card::kQuiet));
}

void drawChildren(Overlay& out, const CornerFacts& facts, StageBox area) {
    twoLines(out, {area.x, area.y, area.width, 50}, "الأطفال", "Children", 22);
    const double size = 64;
    for (int child = 0; child < facts.children; ++child) {
        // Children stand 144 apart, the first starting 164 from the right edge. The caption below
        // is also 144 wide and centred on the picture, so neighbouring captions meet without
        // overlapping.
        const double x = area.x + area.width - (child + 1) * (size + 80) - 20;
        // Pushed before the picture and 6 larger on each side, so it shows as a ring around the
        // current child.
        if (child == facts.current) out.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Disc,
                                                                    {x - 6, area.y + 54, size + 12, size + 12}, card::kAccent));
        drawChildPicture(out, facts.pictures[std::size_t(child)], {x, area.y + 60, size, size});
        out.parts.push_back(OverlayPart::label({x - 40, area.y + 128, size + 80, 22},
                                               child == facts.current ? "الآن · now" : "", 14, card::kQuiet));
    }
}

}  // namespace

// The map, the pairs and the minutes belong to the current child alone; the count and the pictures
// cover all the children, in the record's order, so `current` indexes `pictures` too.
CornerFacts cornerFacts(const learning::LearnerRecord& record) {
    CornerFacts facts;
    const learning::ChildRecord& child = record.current();
    for (int letter = 0; letter < learning::kLetterCount; ++letter) {
        std::string row(learning::letterText(letter));
        row += ' ';
        for (int aspect = 0; aspect < learning::kAspectCount; ++aspect)
            row += stateMark(child.mastery.state({letter, Aspect(aspect)}));
        facts.map.push_back(std::move(row));
    }
    // Keeps the order confusedPairs gives and stops after kCornerPairs.
    for (const learning::ConfusedPair& pair : child.mastery.confusedPairs()) {
        if (facts.confusions.size() == std::size_t(kCornerPairs)) break;
        facts.confusions.push_back(
            {std::string(learning::letterText(pair.first)), std::string(learning::letterText(pair.second)), pair.times});
    }
    const int today = record.today();
    // Both ends count: if today is day 100, the days run from 87 to 100, fourteen in all. A day
    // without an entry gives 0, so the list always has the same length.
    for (int day = today - kCornerDays + 1; day <= today; ++day) {
        const auto at = child.practiceMsByDay.find(day);
        // Rounded up, so any practice at all shows: 1 ms counts as 1 minute, and 61,000 ms as 2.
        facts.minutes.push_back(at == child.practiceMsByDay.end() ? 0 : int(std::ceil(double(at->second) / 60'000)));
    }
    facts.children = int(record.children().size());
    facts.current = int(record.currentChild());
    for (const learning::ChildRecord& kept : record.children()) facts.pictures.push_back(kept.picture);
    return facts;
}

Overlay cornerPage(const CornerFacts& facts, int stageWidth, int stageHeight, const StageBox& close, const StageBox& tab) {
    Overlay out;
    const double w = stageWidth, h = stageHeight;
    out.parts.push_back(box({0, 0, w, h}, kPaper));
    twoLines(out, {w * 0.25, 8, w * 0.5, 100}, "ركن الكبار", "The grown-ups' corner", 40);
    out.parts.push_back(box(close, card::kAccent));
    twoLines(out, close, "إغلاق", "Close", 26, card::kPaper);
    out.parts.push_back(box(tab, kNotMet));
    // back() is the tab's box only until twoLines pushes its labels, so the outline has to be set
    // here.
    out.parts.back().lineColour = card::kAccent;
    out.parts.back().lineWidth = 3;
    twoLines(out, tab, "الحفظ والأطفال", "Keeping, children", 24);
    // The map on the right, where the page begins; the rest to its left.
    const double split = w * 0.50;
    // Both areas on this side end 12 short of the stage's right edge.
    drawLegend(out, {split + 10, 110, w - split - 22, 44});
    drawMap(out, facts, {split + 10, 160, w - split - 22, h - 172});
    out.parts.push_back(box({split - 2, 120, 2, h - 140}, kRule));
    // The three blocks on the left have fixed places and heights, ending at 730 whatever the
    // stage's height; only the map stretches with it.
    drawPairs(out, facts, {12, 120, split - 40, 140});
    drawMinutes(out, facts, {12, 290, split - 40, 250});
    drawChildren(out, facts, {12, 570, split - 40, 160});
    // FramePlanner works out what to repaint from these bounds, so they must enclose every part.
    out.bounds = {0, 0, w, h};
    return out;
}

}  // namespace huruf
