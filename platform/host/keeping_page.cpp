/*
 * Lays out and draws the keeping side of the corner from a KeepingFacts snapshot; it holds no
 * state and changes nothing in the record. keepingLayout gives the boxes, and GrownUpCorner tests
 * taps against those same boxes, so moving one here moves its target as well. keepingPage appends
 * parts bottom first: the page colour, then the header, switch, pictures, buttons and message
 * lines.
 */
#include "platform/host/keeping_page.h"

#include <algorithm>

#include "platform/host/card_colours.h"
#include "platform/host/child_picture.h"

namespace huruf {

namespace {

constexpr OverlayColour kPageColour{0.99, 0.98, 0.95};
constexpr OverlayColour kButton{0.93, 0.92, 0.88};
constexpr OverlayColour kOff{0.78, 0.78, 0.80};
constexpr OverlayColour kOn{0.26, 0.67, 0.45};
constexpr OverlayColour kWarn{0.75, 0.22, 0.17};

OverlayPart box(StageBox at, OverlayColour colour) { return OverlayPart::filled(OverlayPart::Kind::Box, at, colour); }

// Splits the box 55 to 45 between Arabic and English, with the English at three quarters of the
// size: 32 gives 24. With the default ink the English turns quiet; any other colour is kept for
// both lines, so a warning stays wholly in its warning colour.
void twoLines(Overlay& out, StageBox at, const std::string& arabic, const std::string& english, double size,
              OverlayColour colour = card::kInk) {
    out.parts.push_back(OverlayPart::label({at.x, at.y, at.width, at.height * 0.55}, arabic, size, colour));
    out.parts.push_back(OverlayPart::label({at.x, at.y + at.height * 0.55, at.width, at.height * 0.45}, english,
                                           size * 0.75, colour == card::kInk ? card::kQuiet : colour));
}

// `enabled` changes the outline and text colours alone; it has no part in whether a tap is
// answered.
void button(Overlay& out, StageBox at, const std::string& arabic, const std::string& english, bool enabled = true) {
    out.parts.push_back(box(at, kButton));
    out.parts.back().lineColour = enabled ? card::kAccent : kOff;
    out.parts.back().lineWidth = 3;
    twoLines(out, at, arabic, english, 26, enabled ? card::kInk : card::kQuiet);
}

}  // namespace

KeepingLayout keepingLayout(int width, int height) {
    const double w = width, h = height;
    KeepingLayout layout;
    layout.toggle = {w * 0.06, h * 0.15, w * 0.88, h * 0.14};
    // On a 1280 by 720 stage a picture is 108 square and takes a slot of 132 with its gap, so
    // child 0 starts at x 1071.2 and child 1 at 939.2.
    const double size = h * 0.15, top = h * 0.33;
    // The children from the right, where the page begins; the button to add one after them.
    for (std::size_t child = 0; child < layout.children.size(); ++child)
        layout.children[child] = {w * 0.94 - double(child + 1) * (size + 24), top, size, size};
    // Add keeps the fifth slot from the right however many children there are. A layout with more
    // than four child boxes would put the child at index 4 in this same place.
    layout.add = {w * 0.94 - 5 * (size + 24), top, size, size};
    layout.remove = {w * 0.06, top + size * 0.1, w * 0.26, size * 0.8};
    // The label under Add ends 48 pixels below the pictures, which end at 0.48 of the height. This
    // row starts at 0.58, so the two stay apart on stages at least 480 high.
    const double row = h * 0.58, buttonHeight = h * 0.13;
    layout.exportButton = {w * 0.52, row, w * 0.42, buttonHeight};
    layout.importButton = {w * 0.06, row, w * 0.42, buttonHeight};
    layout.lines = {w * 0.06, h * 0.73, w * 0.88, h * 0.26};
    return layout;
}

Overlay keepingPage(const KeepingFacts& facts, int width, int height, const StageBox& close, const StageBox& tab) {
    Overlay out;
    const double w = width, h = height;
    const KeepingLayout layout = keepingLayout(width, height);
    out.parts.push_back(box({0, 0, w, h}, kPageColour));
    twoLines(out, {w * 0.25, 8, w * 0.5, 100}, "ركن الكبار", "The grown-ups' corner", 40);
    out.parts.push_back(box(close, card::kAccent));
    twoLines(out, close, "إغلاق", "Close", 26, card::kPaper);
    button(out, tab, "التقدّم", "Progress");

    // The switch: its track and knob at the right, its words to their left.
    const StageBox& toggle = layout.toggle;
    out.parts.push_back(box(toggle, kButton));
    // The outline tells whether the host can keep anything, while the track's colour and the
    // knob's side tell whether it is keeping now.
    out.parts.back().lineColour = facts.canKeep ? card::kAccent : kOff;
    out.parts.back().lineWidth = 3;
    const double trackWidth = toggle.height * 1.7, trackHeight = toggle.height * 0.6;
    const StageBox track{toggle.x + toggle.width - trackWidth - 24, toggle.y + (toggle.height - trackHeight) / 2,
                         trackWidth, trackHeight};
    out.parts.push_back(box(track, facts.keeping ? kOn : kOff));
    // The knob is 12 smaller than the track's height, leaving a margin of 6 above, below and at
    // whichever end it rests.
    const double knob = trackHeight - 12;
    out.parts.push_back(OverlayPart::filled(
        OverlayPart::Kind::Disc,
        {facts.keeping ? track.x + track.width - knob - 6 : track.x + 6, track.y + 6, knob, knob}, card::kPaper));
    // The words end 24 pixels short of the track: 12 of inset and the track's own 24 from the edge
    // come out of the 60.
    const StageBox words{toggle.x + 12, toggle.y + 8, toggle.width - trackWidth - 60, toggle.height - 16};
    if (facts.canKeep)
        twoLines(out, words, "احفظ تقدّم طفلي على هذا الجهاز", "Keep my child's progress on this device", 32);
    else
        twoLines(out, words, "لا يحفظ هذا التشغيل شيئًا", "This run keeps nothing on the device", 32, card::kQuiet);

    for (std::size_t child = 0; child < facts.pictures.size() && child < layout.children.size(); ++child) {
        const StageBox at = layout.children[child];
        // The ring is a disc 8 pixels larger on each side, pushed before the picture so that it
        // lies beneath it.
        if (int(child) == facts.current)
            out.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Disc, {at.x - 8, at.y - 8, at.width + 16, at.height + 16},
                                                    card::kAccent));
        drawChildPicture(out, facts.pictures[child], at);
    }
    // Must match the test in targetAt, or an undrawn button would answer taps.
    if (facts.pictures.size() < layout.children.size()) {
        out.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Disc, layout.add, kButton));
        out.parts.push_back(OverlayPart::label(layout.add, "+", layout.add.height * 0.6, card::kAccent));
        twoLines(out, {layout.add.x - 40, layout.add.y + layout.add.height + 2, layout.add.width + 80, 46}, "أضف طفلًا",
                 "Add a child", 20);
    }
    if (facts.confirmRemove) {
        out.parts.push_back(box(layout.remove, kButton));
        out.parts.back().lineColour = kWarn;
        out.parts.back().lineWidth = 3;
        twoLines(out, layout.remove, "اضغط مرة أخرى للحذف", "Tap again to remove", 24, kWarn);
    } else {
        button(out, layout.remove, "احذف هذا الطفل", "Remove this child");
    }

    button(out, layout.exportButton, "صدّر التقدّم إلى ملف", "Export the progress as a file", facts.canKeep);
    button(out, layout.importButton, "استورد التقدّم من ملف", "Import the progress from a file", facts.canKeep);

    const double lineHeight = layout.lines.height / kCornerLinesShown;
    // Lines past the limit are dropped from the end, so the order in which the facts list them
    // decides which are seen.
    for (std::size_t i = 0; i < facts.lines.size() && i < std::size_t(kCornerLinesShown); ++i)
        twoLines(out, {layout.lines.x, layout.lines.y + double(i) * lineHeight, layout.lines.width, lineHeight},
                 facts.lines[i].arabic, facts.lines[i].english, 20);
    out.bounds = {0, 0, w, h};
    return out;
}

}  // namespace huruf
