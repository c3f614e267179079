// The stroke matcher over every shape of the committed stroke table, fed as a finger feeds
// it: a down, moves, an up, densely as a mouse sends them and far apart as a phone may.

#include "tracing/stroke_matcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "tracing/stroke_table.h"

namespace huruf::tracing {
namespace {

const std::vector<TraceShape>& shapes() {
    static const std::vector<TraceShape> loaded = [] {
        std::ifstream in(HURUF_STROKE_TABLE, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        std::vector<TraceShape> s = readStrokeTable(text.str(), error);
        if (!error.empty()) ADD_FAILURE() << error;
        return s;
    }();
    return loaded;
}

constexpr MatchTolerance kTolerance = kPhoneTolerance;
// A mouse's moves; a phone's, a quick finger at 60 events a second going some 20 CSS px,
// 41 stage px, between two; and at its coarsest, 100 stage px (49 CSS px, some 8 mm), where
// a sample may fall either side of a tooth the finger goes up and back down.
constexpr float kDense = 3, kSparse = 41, kCoarse = 100;

float distance(TracePoint a, TracePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

float length(const std::vector<TracePoint>& line) {
    float total = 0;
    for (std::size_t i = 1; i < line.size(); ++i) total += distance(line[i - 1], line[i]);
    return total;
}

// The line's points every `spacing` pixels along it, its ends among them.
std::vector<TracePoint> samples(const std::vector<TracePoint>& line, float spacing) {
    std::vector<TracePoint> out{line.front()};
    float carried = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const TracePoint a = line[i - 1], b = line[i];
        const float segment = distance(a, b);
        float at = spacing - carried;
        for (; at < segment; at += spacing) out.push_back({a.x + (b.x - a.x) * at / segment, a.y + (b.y - a.y) * at / segment});
        carried = segment - (at - spacing);
    }
    if (distance(out.back(), line.back()) > 0.01f) out.push_back(line.back());
    return out;
}

// Down at the first point, a move to each of the others, up at the last: the verdict that
// ended the stroke (a failure or its end), or the up's.
TraceVerdict trace(StrokeMatcher& matcher, const std::vector<TracePoint>& finger) {
    const std::size_t before = matcher.strokeIndex();
    TraceVerdict verdict = matcher.down(finger.front());
    TraceVerdict ended = TraceVerdict::Waiting;
    auto note = [&](TraceVerdict v) {
        if (ended == TraceVerdict::Waiting && (isFailure(v) || v == TraceVerdict::StrokeDone || v == TraceVerdict::ShapeDone))
            ended = v;
    };
    note(verdict);
    for (std::size_t i = 1; i < finger.size(); ++i) note(matcher.move(finger[i]));
    note(matcher.up(finger.back()));
    if (!isFailure(ended)) {
        EXPECT_EQ(matcher.strokeIndex(), before + (ended == TraceVerdict::Waiting ? 0 : 1));
    }
    return ended;
}

TraceVerdict doneVerdict(const TraceShape& shape, std::size_t stroke) {
    return stroke + 1 == shape.strokes.size() ? TraceVerdict::ShapeDone : TraceVerdict::StrokeDone;
}

// The matcher with the strokes before `stroke` written.
StrokeMatcher writtenUpTo(const TraceShape& shape, std::size_t stroke) {
    StrokeMatcher matcher(shape, kTolerance);
    for (std::size_t i = 0; i < stroke; ++i) EXPECT_EQ(trace(matcher, samples(shape.strokes[i].points, kDense)), TraceVerdict::StrokeDone);
    return matcher;
}

class EveryShape : public testing::TestWithParam<std::size_t> {
protected:
    const TraceShape& shape() const { return shapes()[GetParam()]; }
};

TEST_P(EveryShape, ReferenceStrokesPassDenseAndSparse) {
    for (float spacing : {kDense, kSparse, kCoarse}) {
        SCOPED_TRACE("a move every " + std::to_string(int(spacing)) + " px");
        StrokeMatcher matcher(shape(), kTolerance);
        for (std::size_t i = 0; i < shape().strokes.size(); ++i) {
            SCOPED_TRACE("stroke " + std::to_string(i + 1));
            EXPECT_EQ(trace(matcher, samples(shape().strokes[i].points, spacing)), doneVerdict(shape(), i));
        }
        EXPECT_TRUE(matcher.done());
        EXPECT_EQ(matcher.progress(), 1.f);
    }
}

TEST_P(EveryShape, EachStrokeReversedFailsAndIsAskedAgain) {
    for (std::size_t i = 0; i < shape().strokes.size(); ++i) {
        std::vector<TracePoint> reversed = shape().strokes[i].points;
        if (reversed.size() < 2) continue;  // a dot has no direction
        SCOPED_TRACE("stroke " + std::to_string(i + 1));
        std::reverse(reversed.begin(), reversed.end());
        StrokeMatcher matcher = writtenUpTo(shape(), i);
        for (float spacing : {kDense, kSparse}) {
            EXPECT_TRUE(isFailure(trace(matcher, samples(reversed, spacing))));
            EXPECT_EQ(matcher.strokeIndex(), i);
        }
        EXPECT_EQ(trace(matcher, samples(shape().strokes[i].points, kDense)), doneVerdict(shape(), i));
    }
}

TEST_P(EveryShape, StrokesOutOfOrderFail) {
    for (std::size_t i = 0; i + 1 < shape().strokes.size(); ++i)
        for (std::size_t later = i + 1; later < shape().strokes.size(); ++later) {
            SCOPED_TRACE("stroke " + std::to_string(later + 1) + " in place of " + std::to_string(i + 1));
            StrokeMatcher matcher = writtenUpTo(shape(), i);
            EXPECT_TRUE(isFailure(trace(matcher, samples(shape().strokes[later].points, kSparse))));
            EXPECT_EQ(matcher.strokeIndex(), i);
        }
}

// Downs all round the start, out to the edge of its radius: each starts the stroke, which
// the finger then writes from there, going to the start and on. Left out are the places
// nearer the stroke's end than its start, or nearer another stroke still to write: a touch
// there is that end's or that stroke's.
TEST_P(EveryShape, AStartAnywhereInTheRadiusIsTakenFromItsFirstEvent) {
    for (std::size_t i = 0; i < shape().strokes.size(); ++i) {
        const std::vector<TracePoint>& line = shape().strokes[i].points;
        const TracePoint start = line.front();
        for (float reach : {0.f, 0.5f, 0.95f})
            for (int k = 0; k < 12; ++k) {
                const double angle = k * M_PI / 6;
                const TracePoint down{start.x + float(std::cos(angle)) * reach * kTolerance.startRadius,
                                      start.y + float(std::sin(angle)) * reach * kTolerance.startRadius};
                const float fromStart = distance(down, start);
                bool other = line.size() > 1 && distance(down, line.back()) < fromStart;
                for (std::size_t j = i + 1; j < shape().strokes.size(); ++j)
                    other = other || distance(down, shape().strokes[j].points.front()) < fromStart;
                if (other) continue;
                SCOPED_TRACE("stroke " + std::to_string(i + 1) + ", down " + std::to_string(int(fromStart)) +
                             " px from its start at " + std::to_string(k * 30) + " degrees");
                StrokeMatcher matcher = writtenUpTo(shape(), i);
                const TraceVerdict first = matcher.down(down);
                EXPECT_EQ(first, line.size() > 1 ? TraceVerdict::Tracing : doneVerdict(shape(), i));
                if (line.size() < 2) continue;
                std::vector<TracePoint> rest = samples(line, kSparse);
                TraceVerdict ended = TraceVerdict::Tracing;
                for (const TracePoint& p : rest)
                    if (ended == TraceVerdict::Tracing) ended = matcher.move(p);
                if (ended == TraceVerdict::Tracing) ended = matcher.up(line.back());
                EXPECT_EQ(ended, doneVerdict(shape(), i));
            }
    }
}

// The reference stroke with a stretch of its middle pushed sideways past the tolerance, to
// a place farther than the tolerance from every part of the stroke's guide.
TEST_P(EveryShape, APathOffTheGuideFails) {
    const float push = kTolerance.offGuide + 12;
    for (std::size_t i = 0; i < shape().strokes.size(); ++i) {
        const std::vector<TracePoint>& line = shape().strokes[i].points;
        if (line.size() < 2) continue;
        SCOPED_TRACE("stroke " + std::to_string(i + 1));
        const std::vector<TracePoint> finger = samples(line, kDense);
        const std::vector<TracePoint> guide = samples(line, 1);
        bool tried = false;
        for (float at : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f}) {
            const std::size_t middle = std::size_t(at * float(finger.size() - 1));
            if (middle == 0 || middle + 1 >= finger.size()) continue;
            const TracePoint a = finger[middle - 1], b = finger[middle + 1];
            const float d = distance(a, b);
            if (d == 0) continue;
            for (float side : {1.f, -1.f}) {
                const TracePoint off{finger[middle].x - side * (b.y - a.y) / d * push,
                                     finger[middle].y + side * (b.x - a.x) / d * push};
                float nearest = 1e9f;
                for (const TracePoint& g : guide) nearest = std::min(nearest, distance(off, g));
                if (nearest <= kTolerance.offGuide + 4 || tried) continue;
                tried = true;
                std::vector<TracePoint> wandering(finger.begin(), finger.begin() + std::ptrdiff_t(middle));
                wandering.push_back(off);
                wandering.insert(wandering.end(), finger.begin() + std::ptrdiff_t(middle) + 1, finger.end());
                StrokeMatcher matcher = writtenUpTo(shape(), i);
                EXPECT_EQ(trace(matcher, wandering), TraceVerdict::OffGuide);
                EXPECT_EQ(matcher.strokeIndex(), i);
            }
        }
        EXPECT_TRUE(tried || length(line) < 2 * push) << "no place to leave the guide found";
    }
}

// Fingers on small shapes of one stroke (and a second where one is needed), each row a way
// a finger goes and what the matcher must say of it.
TEST(TracingStrokeMatcher, FingersOnSmallShapes) {
    // Along the line from the right, up an upright and back down it a few pixels aside, on to
    // the left: a final lam's way.
    const std::vector<TracePoint> upAndBack{{1000, 600}, {706, 600}, {706, 200}, {700, 200}, {700, 600}, {400, 600}};
    // A small curl, like kaf's mark: its later part passes under its start.
    const std::vector<TracePoint> curl{{658, 370}, {634, 366}, {604, 391}, {594, 419}, {604, 431}, {664, 443},
                                       {667, 452}, {641, 482}, {578, 501}};
    const std::vector<TracePoint> straight{{1000, 400}, {500, 400}};
    auto along = [](std::vector<TracePoint> line, float spacing) { return samples(line, spacing); };
    auto joined = [](std::vector<TracePoint> a, const std::vector<TracePoint>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        const char* name;
        std::vector<Stroke> strokes;
        std::vector<TracePoint> finger;
        TraceVerdict verdict;
    } rows[] = {
        {"an upright's top between two samples, up and back down", {{StrokeKind::Body, upAndBack}},
         joined(along({{1000, 600}, {706, 600}, {706, 225}}, kSparse), along({{700, 225}, {700, 600}, {400, 600}}, kSparse)),
         TraceVerdict::ShapeDone},
        {"leaving an upright sideways on the way down is off the guide",
         {{StrokeKind::Body, upAndBack}},
         joined(along({{1000, 600}, {706, 600}, {706, 200}, {700, 200}, {700, 400}}, kDense), {{800, 400}}), TraceVerdict::OffGuide},
        {"down on the curl's later part, inside the radius, then to the start and on",
         {{StrokeKind::Body, curl}}, joined({{658, 446}}, along(curl, kSparse)), TraceVerdict::ShapeDone},
        {"going back along the guide", {{StrokeKind::Body, straight}},
         along({{1000, 400}, {800, 400}, {950, 400}}, kDense), TraceVerdict::WrongDirection},
        {"down at the end", {{StrokeKind::Body, straight}}, along({{500, 400}, {1000, 400}}, kDense),
         TraceVerdict::WrongDirection},
        {"down away from the start", {{StrokeKind::Body, straight}}, along({{900, 550}, {500, 550}}, kDense),
         TraceVerdict::WrongStart},
        {"lifted before the end", {{StrokeKind::Body, straight}}, along({{1000, 400}, {700, 400}}, kDense),
         TraceVerdict::OffGuide},
        {"a dot tapped off its middle", {{StrokeKind::Dot, {{700, 300}}}}, {{740, 330}}, TraceVerdict::ShapeDone},
        {"down nearer the start of a stroke still to come",
         {{StrokeKind::Body, straight}, {StrokeKind::Dot, {{1000, 300}}}}, {{1000, 330}}, TraceVerdict::WrongStart},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TraceShape shape;
        shape.strokes = row.strokes;
        StrokeMatcher matcher(shape, kTolerance);
        EXPECT_EQ(trace(matcher, row.finger), row.verdict);
    }
}

std::string shapeName(const testing::TestParamInfo<std::size_t>& info) {
    std::string name = shapes()[info.param].key;
    for (char& c : name)
        if (c == '.') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Tracing, EveryShape, testing::Range<std::size_t>(0, shapes().size()), shapeName);

}  // namespace
}  // namespace huruf::tracing
