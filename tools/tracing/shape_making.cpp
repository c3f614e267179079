#include "tools/tracing/shape_making.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "tools/tracing/glyph_ink.h"
#include "tools/tracing/skeleton.h"
#include "tracing/stroke_table.h"

namespace huruf::tracing {

namespace {

struct Letter {
    const char* key;
    const char* text;
    int dots;           // how many dots it has; its other marks are a hamza
    bool joinsNext;     // false for the six that never join the letter after them
};

// The alphabet in the course's order.
constexpr Letter kLetters[] = {
    {"alif", "ا", 0, false}, {"ba", "ب", 1, true},    {"ta", "ت", 2, true},    {"tha", "ث", 3, true},
    {"jeem", "ج", 1, true},  {"hha", "ح", 0, true},   {"kha", "خ", 1, true},   {"dal", "د", 0, false},
    {"dhal", "ذ", 1, false}, {"ra", "ر", 0, false},   {"zay", "ز", 1, false},  {"seen", "س", 0, true},
    {"sheen", "ش", 3, true}, {"sad", "ص", 0, true},   {"dad", "ض", 1, true},   {"tta", "ط", 0, true},
    {"dha", "ظ", 1, true},   {"ayn", "ع", 0, true},   {"ghayn", "غ", 1, true}, {"fa", "ف", 1, true},
    {"qaf", "ق", 2, true},   {"kaf", "ك", 0, true},   {"lam", "ل", 0, true},   {"meem", "م", 0, true},
    {"noon", "ن", 1, true},  {"ha", "ه", 0, true},    {"waw", "و", 0, false},  {"ya", "ي", 2, true},
};

constexpr const char* kTatweel = "ـ";

// Where a teacher's pen starts the body, when it is not the right end of the centreline:
// a point in the body's ink box (0,0 its top left, 1,1 its bottom right), the pen's first
// heading, and, for a letter whose upright is written after its body, where the upright
// ends above the body (a fraction of the box's height): it becomes the bar, drawn downwards.
struct Correction {
    const char* key;  // a shape's key, or a letter's key and ".*" for all its forms
    std::optional<TracePoint> start;
    std::optional<TracePoint> heading;
    std::optional<float> barAbove;
};

const Correction kCorrections[] = {
    {"alif.isolated", TracePoint{0.5f, 0}, std::nullopt, std::nullopt},
};

const Correction* correctionFor(const std::string& key, const std::string& letterKey) {
    for (const Correction& c : kCorrections)
        if (key == c.key) return &c;
    for (const Correction& c : kCorrections)
        if (letterKey + ".*" == c.key) return &c;
    return nullptr;
}

// Spurs of the thinning shorter than this are cut, and undrawn bits of centreline shorter
// than that are left, in stage pixels: both lie well within the tolerance of the stroke.
constexpr int kSpur = 24;
constexpr int kLeftOver = 24;
constexpr float kShortReturn = 40;
constexpr float kSimplify = 1.2f;
// The ink's largest size on the stage: most of its height, with room around it for the
// activity's buttons.
constexpr int kInkWidth = 1300, kInkHeight = 620;
// Letters short for their width (the medial forms, ه) are not made larger than this, so
// their strokes stay about as thick as alif's and a finger on the guide covers them.
constexpr double kLargestSize = 800;
// A thinned line stops about half a stroke's width short of the tips of the ink; its ends
// are drawn on towards the tip, to this far inside the ink's edge.
constexpr float kTipMargin = 12;
constexpr float kLongestTip = 70;

TracePoint inBox(const InkBounds& b, TracePoint at) {
    return {float(b.left) + at.x * float(b.width()), float(b.top) + at.y * float(b.height())};
}

Pixel defaultStart(const PixelMask& line) {
    std::vector<Pixel> ends = lineEnds(line);
    if (ends.empty()) ends = line.pixels();
    return *std::max_element(ends.begin(), ends.end(), [](Pixel a, Pixel b) {
        return a.x != b.x ? a.x < b.x : a.y > b.y;  // rightmost, then highest
    });
}

// The line's first point moved on along its first stretch towards the tip of the ink.
void reachTip(std::vector<TracePoint>& line, const GlyphInk& ink, bool atStart) {
    if (line.size() < 2) return;
    const TracePoint end = atStart ? line.front() : line.back();
    TracePoint inward = end;
    for (std::size_t k = 0; k < line.size(); ++k) {
        inward = atStart ? line[k] : line[line.size() - 1 - k];
        if (std::hypot(inward.x - end.x, inward.y - end.y) >= 16) break;
    }
    const float length = std::hypot(end.x - inward.x, end.y - inward.y);
    if (length < 4) return;
    const TracePoint d{(end.x - inward.x) / length, (end.y - inward.y) / length};
    float reach = 0;
    while (reach < kLongestTip && ink.ink(TracePoint{end.x + d.x * (reach + 1 + kTipMargin), end.y + d.y * (reach + 1 + kTipMargin)}))
        reach += 1;
    if (reach < 2) return;
    const TracePoint tip{end.x + d.x * reach, end.y + d.y * reach};
    if (atStart) line.insert(line.begin(), tip);
    else line.push_back(tip);
}

Stroke walkedStroke(StrokeKind kind, const GlyphInk& ink, const PixelMask& line, Pixel start,
                    std::optional<TracePoint> heading) {
    Stroke stroke{kind, simplify(withoutShortReturns(walkLine(line, start, heading, kLeftOver), kShortReturn), kSimplify)};
    reachTip(stroke.points, ink, true);
    reachTip(stroke.points, ink, false);
    return stroke;
}

void makeStrokes(TraceShape& shape, const Letter& letter, std::vector<std::string>& problems) {
    const GlyphInk ink = GlyphInk::draw(shape);
    std::vector<InkPart> parts = inkParts(ink);
    if (parts.empty()) {
        problems.push_back(shape.key + ": no ink");
        return;
    }
    const Correction* correction = correctionFor(shape.key, letter.key);
    const InkPart& body = parts.front();
    PixelMask line = centreline(body, kSpur);
    std::optional<Stroke> bar;
    if (correction && correction->barAbove) {
        const int cut = body.bounds.top + int(*correction->barAbove * float(body.bounds.height()));
        PixelMask upright;
        for (const Pixel& p : line.pixels())
            if (p.y < cut) {
                upright.set(p, true);
                line.set(p, false);
            }
        const std::vector<Pixel> top = upright.pixels();
        if (!top.empty()) bar = walkedStroke(StrokeKind::Bar, ink, upright, top.front(), TracePoint{0, 1});
    }
    const Pixel start = correction && correction->start ? nearestPixel(line, inBox(body.bounds, *correction->start))
                                                        : defaultStart(line);
    shape.strokes.push_back(walkedStroke(StrokeKind::Body, ink, line, start, correction ? correction->heading : std::nullopt));

    std::vector<InkPart> marks(parts.begin() + 1, parts.end());
    if (letter.dots > 0 && int(marks.size()) != letter.dots)
        problems.push_back(shape.key + ": " + std::to_string(marks.size()) + " marks apart from the body, not " +
                           std::to_string(letter.dots) + " dots");
    // Dots from the right, the upper first where two stand one above the other.
    std::sort(marks.begin(), marks.end(), [](const InkPart& a, const InkPart& b) {
        return std::fabs(a.centreX - b.centreX) > 8 ? a.centreX > b.centreX : a.centreY < b.centreY;
    });
    for (const InkPart& mark : marks) {
        if (letter.dots > 0) {
            // A dot is tapped at its middle, on its ink.
            PixelMask own;
            for (const Pixel& p : mark.pixels) own.set(p, true);
            const Pixel centre = nearestPixel(own, {float(mark.centreX), float(mark.centreY)});
            shape.strokes.push_back({StrokeKind::Dot, {{float(centre.x) + 0.5f, float(centre.y) + 0.5f}}});
        } else {
            const PixelMask markLine = centreline(mark, kSpur / 3);
            shape.strokes.push_back(walkedStroke(StrokeKind::Hamza, ink, markLine, defaultStart(markLine), std::nullopt));
        }
    }
    if (bar) shape.strokes.push_back(*bar);
}

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(v));
    std::string s = text;
    if (s.size() > 2 && s.substr(s.size() - 2) == ".0") s.resize(s.size() - 2);
    return s;
}

}  // namespace

std::vector<TraceShape> makeShapes(std::vector<std::string>& problems) {
    std::vector<TraceShape> shapes;
    for (const Letter& letter : kLetters) {
        const std::string l = letter.text;
        std::vector<std::pair<const char*, std::string>> forms{{"isolated", l}};
        if (letter.joinsNext) {
            forms.push_back({"initial", l + kTatweel});
            forms.push_back({"medial", kTatweel + l + kTatweel});
        }
        forms.push_back({"final", kTatweel + l});
        for (const auto& [form, text] : forms) {
            TraceShape shape;
            shape.key = std::string(letter.key) + "." + form;
            shape.letter = l;
            shape.form = form;
            shape.text = text;
            placeShape(shape, kInkWidth, kInkHeight, kLargestSize);
            makeStrokes(shape, letter, problems);
            shapes.push_back(std::move(shape));
        }
    }
    return shapes;
}

std::string writeStrokeTable(const std::vector<TraceShape>& shapes, const std::string& font) {
    std::string out = "{\"version\":1,\"font\":\"" + font + "\",\"shapes\":[\n";
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const TraceShape& s = shapes[i];
        out += "{\"key\":\"" + s.key + "\",\"letter\":\"" + s.letter + "\",\"form\":\"" + s.form + "\",\"text\":\"" +
               s.text + "\",\"fontSize\":" + number(float(s.fontSize)) + ",\"box\":[" + number(s.boxX) + "," +
               number(s.boxY) + "," + number(s.boxW) + "," + number(s.boxH) + "],\"strokes\":[\n";
        for (std::size_t j = 0; j < s.strokes.size(); ++j) {
            const Stroke& stroke = s.strokes[j];
            out += std::string(" {\"kind\":\"") + strokeKindName(stroke.kind) + "\",\"points\":[";
            for (std::size_t k = 0; k < stroke.points.size(); ++k)
                out += (k ? ",[" : "[") + number(stroke.points[k].x) + "," + number(stroke.points[k].y) + "]";
            out += j + 1 < s.strokes.size() ? "]},\n" : "]}\n";
        }
        out += i + 1 < shapes.size() ? "]},\n" : "]}\n";
    }
    out += "]}\n";
    return out;
}

}  // namespace huruf::tracing
