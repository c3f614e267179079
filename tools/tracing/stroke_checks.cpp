/*
 * Checks a finished shape against its own rendered glyph and returns readable problems. It looks
 * both ways: points sampled along each stroke must lie on ink, and each ink pixel must lie near
 * some stroke. The second test uses one distance grid built from the samples of all strokes, so
 * its cost per ink pixel does not grow with their number. `pointsAlong` supplies the samples for
 * both.
 */
#include "tools/tracing/stroke_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "tools/tracing/glyph_ink.h"
#include "tools/tracing/skeleton.h"
#include "tracing/stroke_table.h"

namespace huruf::tracing {

namespace {

// The largest gap, in stage units, between samples along a stroke.
constexpr float kAlongStep = 4;
// Of 40 samples two may miss the ink; a third is reported.
constexpr double kOnInkShare = 0.95;

// Squared distance to the nearest zero of f along one row or column: the lower envelope of
// parabolas (Felzenszwalb and Huttenlocher). Far is a large finite value, not infinity, so
// the envelope's arithmetic stays exact.
constexpr double kFar = 1e12;

// `v` holds the positions of the parabolas on the envelope and `z` the borders between them, so
// `z` needs one entry more than `f`. For f = {0, far, far, 0} the parabolas at 0 and 3 remain,
// meeting at 1.5, and d becomes {0, 1, 1, 0}.
void distanceLine(const std::vector<double>& f, std::vector<double>& d, std::vector<int>& v, std::vector<double>& z) {
    const int n = int(f.size());
    auto meet = [&](int q, int r) { return ((f[q] + double(q) * q) - (f[r] + double(r) * r)) / (2.0 * (q - r)); };
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    for (int q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        // The new parabola hides the last one if they cross before that one's own stretch begins.
        // `z[0]` is minus infinity, so the first is never popped.
        while (s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        d[q] = double(q - v[k]) * (q - v[k]) + f[v[k]];
    }
}

// Each stage pixel's squared distance to the nearest of the points.
std::vector<double> squaredDistances(const std::vector<TracePoint>& points) {
    // Works because a squared distance is the sum of its two axes: columns first, then rows over
    // their result. A point 3 across and 4 down gives 16 after the first pass and 9 + 16 = 25
    // after the second.
    const int w = GlyphInk::kWidth, h = GlyphInk::kHeight;
    std::vector<double> grid(std::size_t(w) * h, kFar);
    for (const TracePoint& p : points) {
        // Points beyond the stage count at its nearest edge pixel, which keeps the index in range.
        const int x = std::clamp(int(p.x), 0, w - 1), y = std::clamp(int(p.y), 0, h - 1);
        grid[std::size_t(y) * w + x] = 0;
    }
    const int n = std::max(w, h);
    std::vector<double> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    for (int x = 0; x < w; ++x) {
        // `distanceLine` takes its length from `f`, so `f` and `d` are resized for each direction,
        // while `v` and `z` are already long enough for the longer one.
        f.resize(h);
        d.resize(h);
        for (int y = 0; y < h; ++y) f[y] = grid[std::size_t(y) * w + x];
        distanceLine(f, d, v, z);
        for (int y = 0; y < h; ++y) grid[std::size_t(y) * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        f.assign(grid.begin() + std::ptrdiff_t(y) * w, grid.begin() + std::ptrdiff_t(y + 1) * w);
        d.resize(w);
        distanceLine(f, d, v, z);
        std::copy(d.begin(), d.end(), grid.begin() + std::ptrdiff_t(y) * w);
    }
    return grid;
}

std::string pixels(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
}

}  // namespace

// Splits each segment evenly into pieces no longer than `step`: length 10 with step 4 gives three
// of 3.33. Counting from 1 adds each shared corner once, and a segment of no length still adds its
// end point.
std::vector<TracePoint> pointsAlong(const std::vector<TracePoint>& line, float step) {
    std::vector<TracePoint> out;
    if (line.empty()) return out;
    out.push_back(line.front());
    for (std::size_t i = 1; i < line.size(); ++i) {
        const TracePoint a = line[i - 1], b = line[i];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        const int steps = std::max(1, int(std::ceil(length / step)));
        for (int k = 1; k <= steps; ++k) {
            const float t = float(k) / float(steps);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

// Collects every problem it finds; only a glyph without ink ends the check early, because the
// steps after it need at least one ink part.
std::vector<std::string> checkShape(const TraceShape& shape, MatchTolerance tolerance) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& what) { problems.push_back(shape.key + ": " + what); };
    const GlyphInk ink = GlyphInk::draw(shape);
    const InkBounds bounds = ink.bounds();
    if (bounds.empty()) {
        problem("no ink drawn for \"" + shape.text + "\"");
        return problems;
    }
    // The ink must not reach the box's edges (it would be clipped) or the stage's.
    if (bounds.left <= std::max(0, int(shape.boxX)) || bounds.top <= std::max(0, int(shape.boxY)) ||
        bounds.right >= std::min(GlyphInk::kWidth - 1, int(shape.boxX + shape.boxW) - 1) ||
        bounds.bottom >= std::min(GlyphInk::kHeight - 1, int(shape.boxY + shape.boxH) - 1))
        problem("the ink reaches the edge of its box or of the stage");
    if (shape.strokes.empty() || shape.strokes.front().kind != StrokeKind::Body) problem("the body is not the first stroke");

    const std::vector<InkPart> parts = inkParts(ink);
    PixelMask bodyPart;
    // The largest part is taken to be the letter's body.
    for (const Pixel& p : parts.front().pixels) bodyPart.set(p, true);
    std::vector<TracePoint> all;
    for (std::size_t i = 0; i < shape.strokes.size(); ++i) {
        const Stroke& stroke = shape.strokes[i];
        // Samples are tested because a long segment can cross empty space between two corners that
        // are both on ink.
        const std::vector<TracePoint> along = pointsAlong(stroke.points, kAlongStep);
        std::size_t onInk = 0, onBody = 0;
        for (const TracePoint& p : along) {
            onInk += ink.ink(p);
            onBody += bodyPart.at(int(p.x), int(p.y));
        }
        const std::string name = "stroke " + std::to_string(i + 1) + " (" + strokeKindName(stroke.kind) + ")";
        if (double(onInk) < kOnInkShare * double(along.size()))
            problem(name + " is off the ink: " + std::to_string(along.size() - onInk) + " of its " +
                    std::to_string(along.size()) + " points are outside the glyph");
        // Only the first stroke is held to the body; later ones may lie on any ink.
        if (i == 0 && double(onBody) < kOnInkShare * double(along.size()))
            problem(name + " is not drawn on the letter's body");
        all.insert(all.end(), along.begin(), along.end());
    }
    const std::vector<double> distance = squaredDistances(all);
    // Squared to match the grid: an `offGuide` of 10 compares against 100, and a root is needed
    // only for the message.
    const double limit = double(tolerance.offGuide) * tolerance.offGuide;
    std::size_t uncovered = 0;
    double worst = 0;
    int worstX = 0, worstY = 0;
    for (int y = bounds.top; y <= bounds.bottom; ++y)
        for (int x = bounds.left; x <= bounds.right; ++x) {
            if (!ink.ink(x, y)) continue;
            const double d = distance[std::size_t(y) * GlyphInk::kWidth + x];
            if (d > limit) ++uncovered;
            // Tracked over all ink but reported only when some pixel is past the limit, so the
            // place named is always an uncovered one.
            if (d > worst) {
                worst = d;
                worstX = x;
                worstY = y;
            }
        }
    if (uncovered > 0)
        problem("the strokes leave " + std::to_string(uncovered) + " ink pixels farther than " +
                pixels(double(tolerance.offGuide)) + " px from every stroke, the farthest " + pixels(std::sqrt(worst)) +
                " px at (" + std::to_string(worstX) + ", " + std::to_string(worstY) + ")");
    return problems;
}

}  // namespace huruf::tracing
