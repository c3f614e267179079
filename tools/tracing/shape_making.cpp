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
// at the end of the line, the fork where lines meet (a loop's foot) or the pixel nearest a
// point of the body's ink box (0,0 its top left, 1,1 its bottom right), heading first along
// `heading`; where it ends, when not at the end farthest along the line from its start;
// and, for a letter whose upright is written after its body, where the upright ends above
// the body (a fraction of the box's height): it becomes the bar, drawn downwards.
enum class StartAt { End, Fork, Pixel };

struct Correction {
    const char* key;  // a shape's key
    StartAt at = StartAt::End;
    std::optional<TracePoint> start = std::nullopt;
    std::optional<TracePoint> heading = std::nullopt;
    std::optional<TracePoint> end = std::nullopt;
    std::optional<float> barAbove = std::nullopt;
};

constexpr TracePoint kUp{0, -1};
constexpr TracePoint kUpRight{0.7071f, -0.7071f};

const Correction kCorrections[] = {
    // Alif from the top down.
    {"alif.isolated", StartAt::End, TracePoint{0.5f, 0}},
    // The heads of jeem, hah and khah from their top left, along to the right and down.
    {"jeem.isolated", StartAt::End, TracePoint{0, 0}},
    {"jeem.initial", StartAt::End, TracePoint{0.3f, 0}},
    {"hha.isolated", StartAt::End, TracePoint{0, 0}},
    {"hha.initial", StartAt::End, TracePoint{0.3f, 0}},
    {"kha.isolated", StartAt::End, TracePoint{0, 0}},
    {"kha.initial", StartAt::End, TracePoint{0.3f, 0}},
    // Ayn and ghayn from the tip of the head at the top right.
    {"ayn.isolated", StartAt::End, TracePoint{1, 0}},
    {"ghayn.isolated", StartAt::End, TracePoint{1, 0}},
    {"ayn.initial", StartAt::End, TracePoint{1, 0}},
    {"ghayn.initial", StartAt::End, TracePoint{1, 0}},
    // Heads that are loops, from their foot, up their right side and round to the left.
    {"fa.isolated", StartAt::Fork, TracePoint{1, 0.6f}, kUp},
    {"fa.initial", StartAt::Fork, TracePoint{1, 0.6f}, kUp},
    {"qaf.isolated", StartAt::Fork, TracePoint{1, 0.6f}, kUp},
    {"qaf.initial", StartAt::Fork, TracePoint{1, 0.6f}, kUp},
    {"meem.initial", StartAt::Fork, TracePoint{1, 0.6f}, kUp},
    {"waw.isolated", StartAt::Fork, TracePoint{1, 0.5f}, kUp},
    {"ha.initial", StartAt::Pixel, TracePoint{0.6f, 0}, TracePoint{1, 0}},
    // Medial lam up its upright and back, then on to the left.
    {"lam.medial", StartAt::End, std::nullopt, std::nullopt, TracePoint{0, 1}},
    // Tah and zah: the loop on its base first, from its left foot up and round to the right,
    // then the upright from the top down.
    {"tta.isolated", StartAt::Fork, TracePoint{0.2f, 1}, kUpRight, std::nullopt, 0.5f},
    {"tta.initial", StartAt::Fork, TracePoint{0.2f, 1}, kUpRight, std::nullopt, 0.5f},
    {"tta.medial", StartAt::End, std::nullopt, std::nullopt, std::nullopt, 0.5f},
    {"tta.final", StartAt::End, std::nullopt, std::nullopt, std::nullopt, 0.5f},
    {"dha.isolated", StartAt::Fork, TracePoint{0.2f, 1}, kUpRight, std::nullopt, 0.5f},
    {"dha.initial", StartAt::Fork, TracePoint{0.2f, 1}, kUpRight, std::nullopt, 0.5f},
    {"dha.medial", StartAt::End, std::nullopt, std::nullopt, std::nullopt, 0.5f},
    {"dha.final", StartAt::End, std::nullopt, std::nullopt, std::nullopt, 0.5f},
};

const Correction* correctionFor(const std::string& key) {
    for (const Correction& c : kCorrections)
        if (key == c.key) return &c;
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

// The end of the line farthest along it from `start`.
Pixel farthestEnd(const PixelMask& line, Pixel start) {
    const std::vector<int> steps = stepsFrom(line, start);
    std::vector<Pixel> ends = lineEnds(line);
    if (ends.empty()) ends = line.pixels();
    return *std::max_element(ends.begin(), ends.end(), [&](Pixel a, Pixel b) {
        return steps[std::size_t(a.y) * GlyphInk::kWidth + a.x] < steps[std::size_t(b.y) * GlyphInk::kWidth + b.x];
    });
}

Pixel startPixel(const PixelMask& line, StartAt at, TracePoint target) {
    std::vector<Pixel> choices = at == StartAt::End ? lineEnds(line) : at == StartAt::Fork ? lineForks(line) : line.pixels();
    if (choices.empty()) choices = line.pixels();
    return *std::min_element(choices.begin(), choices.end(), [&](Pixel a, Pixel b) {
        return std::hypot(float(a.x) - target.x, float(a.y) - target.y) < std::hypot(float(b.x) - target.x, float(b.y) - target.y);
    });
}

Stroke walkedStroke(StrokeKind kind, const GlyphInk& ink, const PixelMask& line, Pixel start, std::optional<Pixel> end,
                    std::optional<TracePoint> heading) {
    const std::vector<Pixel> way = walkLine(line, start, end ? *end : farthestEnd(line, start), heading, kLeftOver);
    Stroke stroke{kind, simplify(withoutShortReturns(way, kShortReturn), kSimplify)};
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
    const Correction* correction = correctionFor(shape.key);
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
        // What is left of the upright below the cut, down to where it meets the body, is
        // the bar's too: the body is the loop and its base alone.
        std::optional<Pixel> stub;
        for (const Pixel& e : lineEnds(line))
            if (std::abs(e.y - cut) <= 3 && (!stub || std::abs(e.y - cut) < std::abs(stub->y - cut))) stub = e;
        PixelMask forks;
        for (const Pixel& f : lineForks(line)) forks.set(f, true);
        for (std::optional<Pixel> p = stub; p && !forks.at(*p);) {
            upright.set(*p, true);
            line.set(*p, false);
            const Pixel here = *p;
            p.reset();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && line.at(here.x + dx, here.y + dy)) p = Pixel{here.x + dx, here.y + dy};
        }
        const std::vector<Pixel> top = upright.pixels();
        if (!top.empty()) bar = walkedStroke(StrokeKind::Bar, ink, upright, top.front(), std::nullopt, TracePoint{0, 1});
    }
    const Pixel start = correction && correction->start ? startPixel(line, correction->at, inBox(body.bounds, *correction->start))
                                                        : defaultStart(line);
    std::optional<Pixel> end;
    if (correction && correction->end) end = nearestPixel(line, inBox(body.bounds, *correction->end));
    shape.strokes.push_back(
        walkedStroke(StrokeKind::Body, ink, line, start, end, correction ? correction->heading : std::nullopt));

    std::vector<InkPart> marks(parts.begin() + 1, parts.end());
    if (letter.dots > 0 && int(marks.size()) != letter.dots)
        problems.push_back(shape.key + ": " + std::to_string(marks.size()) + " marks apart from the body, not " +
                           std::to_string(letter.dots) + " dots");
    // Dots from the right; of three, the two side by side first and the one on them last.
    std::sort(marks.begin(), marks.end(), [](const InkPart& a, const InkPart& b) {
        const double rowGap = 0.5 * std::max(a.bounds.height(), b.bounds.height());
        if (std::fabs(a.centreY - b.centreY) > rowGap) return a.centreY > b.centreY;
        return a.centreX > b.centreX;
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
            shape.strokes.push_back(walkedStroke(StrokeKind::Hamza, ink, markLine, defaultStart(markLine), std::nullopt, std::nullopt));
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
