/*
 * Turns glyph ink into pen paths on the stage's pixel grid. `inkParts` splits the ink into
 * connected parts, `centreline` thins one of them and trims its spurs, and `walkLine` orders the
 * remaining pixels into one continuous way, which `withoutShortReturns` and `simplify` then
 * shorten into a polyline. The helpers share one neighbour ring, and tests for ends, forks and
 * removable pixels all come from counting the runs of line pixels on it. Most searches are
 * breadth-first floods over a vector that grows while it is being read.
 */
#include "tools/tracing/skeleton.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <unordered_map>

namespace huruf::tracing {

namespace {

// The eight neighbours clockwise from the one above, as the thinning names them P2..P9.
constexpr int kRingX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
// Read together with `kRingX`, y growing downwards. `ringRuns` needs consecutive entries to touch,
// and `thinPass` needs the even indices to be the four sides, so the order must not change.
constexpr int kRingY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// `at` answers false outside the stage, so pixels on its border need no special case.
int neighbourCount(const PixelMask& m, Pixel p) {
    int n = 0;
    for (int i = 0; i < 8; ++i) n += m.at(p.x + kRingX[i], p.y + kRingY[i]);
    return n;
}

// How many runs of line pixels the ring around p holds: 1 at a line's end, 2 along it,
// 3 or more where lines meet.
int ringRuns(const PixelMask& m, Pixel p) {
    // Counts the steps from an empty ring pixel to a set one, going round once. A pixel with only
    // left and right set gives 2; a ring that is all set or all empty has no such step and gives
    // 0.
    int runs = 0;
    for (int i = 0; i < 8; ++i)
        runs += !m.at(p.x + kRingX[i], p.y + kRingY[i]) && m.at(p.x + kRingX[(i + 1) % 8], p.y + kRingY[(i + 1) % 8]);
    return runs;
}

// The result follows the ring, from the pixel above clockwise, and that order settles ties in the
// walks that use it.
std::vector<Pixel> neighbours(const PixelMask& m, Pixel p) {
    std::vector<Pixel> out;
    for (int i = 0; i < 8; ++i)
        if (m.at(p.x + kRingX[i], p.y + kRingY[i])) out.push_back({p.x + kRingX[i], p.y + kRingY[i]});
    return out;
}

// One Zhang-Suen half pass; whether it took a pixel away.
bool thinPass(PixelMask& m, std::vector<Pixel>& pixels, bool first) {
    // Removals wait until the whole half pass is judged, so every pixel is tested against the same
    // mask and the order of `pixels` does not matter.
    std::vector<Pixel> removed;
    for (const Pixel& p : pixels) {
        bool n[8];
        for (int i = 0; i < 8; ++i) n[i] = m.at(p.x + kRingX[i], p.y + kRingY[i]);
        const int count = neighbourCount(m, p);
        // Fewer than 2 neighbours is a line's end, more than 6 is inside the ink, and any run
        // count but 1 means removal could break a connection. The side test below splits the work:
        // on a bar two rows thick the first half pass keeps the upper row, whose left, right and
        // lower sides are set, and takes the lower one. Without it both rows would go at once.
        if (count < 2 || count > 6 || ringRuns(m, p) != 1) continue;
        // n[0]=P2 (up), n[2]=P4 (right), n[4]=P6 (down), n[6]=P8 (left)
        if (first ? (n[0] && n[2] && n[4]) || (n[2] && n[4] && n[6]) : (n[0] && n[2] && n[6]) || (n[0] && n[4] && n[6]))
            continue;
        removed.push_back(p);
    }
    for (const Pixel& p : removed) m.set(p, false);
    if (!removed.empty())
        std::erase_if(pixels, [&](const Pixel& p) { return !m.at(p); });
    return !removed.empty();
}

// Follows the line from each end towards a fork and erases the pixels before it if there are fewer
// than `spur`; the fork itself stays. Cutting can expose a new end, hence the repeated rounds, at
// most three.
void cutSpurs(PixelMask& m, std::vector<Pixel>& pixels, int spur) {
    for (int round = 0; round < 3; ++round) {
        bool cut = false;
        for (const Pixel& end : lineEnds(m)) {
            // An earlier cut in this round may already have erased this end.
            if (!m.at(end)) continue;
            std::vector<Pixel> way{end};
            bool atJunction = false;
            while (int(way.size()) <= spur) {
                std::optional<Pixel> next;
                for (const Pixel& n : neighbours(m, way.back()))
                    if (std::find(way.begin(), way.end(), n) == way.end()) next = n;
                // The line ran out without meeting a fork, so it is a whole stroke and not a spur,
                // and stays however short it is.
                if (!next) break;
                if (ringRuns(m, *next) >= 3) {
                    atJunction = true;
                    break;
                }
                way.push_back(*next);
            }
            // With `spur` 12, a branch of 11 pixels is cut and one of 12 stays.
            if (atJunction && int(way.size()) < spur) {
                for (const Pixel& p : way) m.set(p, false);
                cut = true;
            }
        }
        if (!cut) break;
    }
    std::erase_if(pixels, [&](const Pixel& p) { return !m.at(p); });
}

// Gives a unit vector, or the zero vector when both pixels are the same, which avoids a division
// by zero.
TracePoint direction(Pixel from, Pixel to) {
    const float dx = float(to.x - from.x), dy = float(to.y - from.y);
    const float length = std::hypot(dx, dy);
    return length > 0 ? TracePoint{dx / length, dy / length} : TracePoint{};
}

// The undrawn pieces of the line of at least `leftOver` pixels, as one mask.
PixelMask undrawnPieces(const PixelMask& line, const PixelMask& drawn, int leftOver) {
    // Floods through undrawn pixels only, so two undrawn stretches joined just by drawn line count
    // as separate pieces, each measured against `leftOver` by itself.
    PixelMask seen, out;
    for (const Pixel& p : line.pixels()) {
        if (drawn.at(p) || seen.at(p)) continue;
        std::vector<Pixel> piece{p};
        seen.set(p, true);
        for (std::size_t i = 0; i < piece.size(); ++i)
            for (const Pixel& n : neighbours(line, piece[i]))
                if (!drawn.at(n) && !seen.at(n)) {
                    seen.set(n, true);
                    piece.push_back(n);
                }
        if (int(piece.size()) >= leftOver)
            for (const Pixel& q : piece) out.set(q, true);
    }
    return out;
}

// The undrawn pixels reached from `from` without passing `here`.
std::vector<Pixel> undrawnPiece(const PixelMask& line, const PixelMask& drawn, Pixel here, Pixel from) {
    // `here` is marked seen beforehand so the flood cannot leak through it into the other
    // branches. Branches that meet again farther on still yield the same piece.
    PixelMask seen;
    seen.set(here, true);
    seen.set(from, true);
    std::vector<Pixel> piece{from};
    for (std::size_t i = 0; i < piece.size(); ++i)
        for (const Pixel& n : neighbours(line, piece[i]))
            if (!drawn.at(n) && !seen.at(n)) {
                seen.set(n, true);
                piece.push_back(n);
            }
    return piece;
}

// The shortest way over the line from `from` to a pixel of `targets`, `from` left out.
std::vector<Pixel> wayTo(const PixelMask& line, Pixel from, const PixelMask& targets) {
    // `parent[i]` is the index in `order` of the pixel from which `order[i]` was reached. Index 0
    // is `from` itself and ends the trace back.
    std::vector<Pixel> order{from};
    std::vector<std::size_t> parent{0};
    PixelMask seen;
    seen.set(from, true);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Breadth-first order makes the first target met a nearest one in steps. The way returned
        // includes that target as its last pixel.
        if (i > 0 && targets.at(order[i])) {
            std::vector<Pixel> way;
            for (std::size_t j = i; j != 0; j = parent[j]) way.push_back(order[j]);
            std::reverse(way.begin(), way.end());
            return way;
        }
        for (const Pixel& n : neighbours(line, order[i]))
            if (!seen.at(n)) {
                seen.set(n, true);
                order.push_back(n);
                parent.push_back(i);
            }
    }
    // No target can be reached; `walkLine` takes the empty way as its sign to stop.
    return {};
}

}  // namespace

// Lists pixels row by row from the top, left to right. Ties in `nearestPixel` and the order of
// ends and forks follow from this.
std::vector<Pixel> PixelMask::pixels() const {
    std::vector<Pixel> out;
    for (int y = 0; y < GlyphInk::kHeight; ++y)
        for (int x = 0; x < GlyphInk::kWidth; ++x)
            if (m_bits[std::size_t(y) * GlyphInk::kWidth + x]) out.push_back({x, y});
    return out;
}

// Scans for ink not yet claimed and floods out from it, so each ink pixel lands in exactly one
// part. No ink gives an empty list.
std::vector<InkPart> inkParts(const GlyphInk& ink) {
    std::vector<InkPart> parts;
    PixelMask seen;
    for (int y = 0; y < GlyphInk::kHeight; ++y)
        for (int x = 0; x < GlyphInk::kWidth; ++x) {
            if (!ink.ink(x, y) || seen.at(x, y)) continue;
            InkPart part;
            part.bounds = {x, y, x, y};
            part.pixels.push_back({x, y});
            seen.set({x, y}, true);
            // Goes by index because the `push_back` below can move the vector's storage.
            for (std::size_t i = 0; i < part.pixels.size(); ++i) {
                const Pixel p = part.pixels[i];
                for (int k = 0; k < 8; ++k) {
                    const Pixel n{p.x + kRingX[k], p.y + kRingY[k]};
                    if (ink.ink(n.x, n.y) && !seen.at(n)) {
                        seen.set(n, true);
                        part.pixels.push_back(n);
                    }
                }
            }
            for (const Pixel& p : part.pixels) {
                // Half a pixel is added to reach the pixel's middle: a part covering columns 4 and
                // 5 has its centre at 5.0. The bounds stay whole, inclusive pixel indices.
                part.centreX += p.x + 0.5;
                part.centreY += p.y + 0.5;
                part.bounds.left = std::min(part.bounds.left, p.x);
                part.bounds.right = std::max(part.bounds.right, p.x);
                part.bounds.top = std::min(part.bounds.top, p.y);
                part.bounds.bottom = std::max(part.bounds.bottom, p.y);
            }
            part.centreX /= double(part.pixels.size());
            part.centreY /= double(part.pixels.size());
            parts.push_back(std::move(part));
        }
    // Callers may take the first part as the biggest. Parts of equal size keep the scan order, so
    // the result is repeatable.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const InkPart& a, const InkPart& b) { return a.pixels.size() > b.pixels.size(); });
    return parts;
}

PixelMask centreline(const InkPart& part, int spur) {
    PixelMask m;
    for (const Pixel& p : part.pixels) m.set(p, true);
    std::vector<Pixel> pixels = part.pixels;
    // The single `|` matters: `||` would skip one half pass whenever the other had removed
    // something, and thinning would become lopsided. The loop ends when neither removes a pixel.
    while (thinPass(m, pixels, true) | thinPass(m, pixels, false)) {
    }
    // Has to follow the thinning, since ends and forks can only be told apart on thin lines.
    cutSpurs(m, pixels, spur);
    return m;
}

// Measures from pixel centres. The first of equally near pixels wins, and an empty line gives
// pixel (0, 0).
Pixel nearestPixel(const PixelMask& line, TracePoint target) {
    Pixel best{};
    float bestDistance = std::numeric_limits<float>::max();
    for (const Pixel& p : line.pixels()) {
        const float d = std::hypot(p.x + 0.5f - target.x, p.y + 0.5f - target.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

// Two neighbours are allowed when they touch each other on the ring, as where a line leaves its
// end by a straight and a diagonal pixel at once. A lone pixel has no run and is not an end.
std::vector<Pixel> lineEnds(const PixelMask& line) {
    std::vector<Pixel> ends;
    for (const Pixel& p : line.pixels())
        if (ringRuns(line, p) == 1 && neighbourCount(line, p) <= 2) ends.push_back(p);
    return ends;
}

// A diagonal step counts as one, like a straight one, so these are pixel steps and not lengths.
// `from` must lie on the stage.
std::vector<int> stepsFrom(const PixelMask& line, Pixel from) {
    std::vector<int> steps(std::size_t(GlyphInk::kWidth) * GlyphInk::kHeight, -1);
    auto at = [](Pixel p) { return std::size_t(p.y) * GlyphInk::kWidth + p.x; };
    std::deque<Pixel> queue{from};
    steps[at(from)] = 0;
    while (!queue.empty()) {
        const Pixel p = queue.front();
        queue.pop_front();
        for (const Pixel& n : neighbours(line, p))
            if (steps[at(n)] < 0) {
                steps[at(n)] = steps[at(p)] + 1;
                queue.push_back(n);
            }
    }
    return steps;
}

// In a plain T only the middle pixel qualifies: from the arm pixel beside it, the middle and the
// top of the stem touch on the ring and count as one run.
std::vector<Pixel> lineForks(const PixelMask& line) {
    std::vector<Pixel> forks;
    for (const Pixel& p : line.pixels())
        if (ringRuns(line, p) >= 3) forks.push_back(p);
    return forks;
}

// Each turn of the loop either moves on to one undrawn neighbour or, when there is none, retraces
// the line to the nearest piece still worth drawing. Both add at least one newly drawn pixel, so
// the loop ends. `end` only steers the choice at forks; the walk stops when no large enough piece
// can be reached.
std::vector<Pixel> walkLine(const PixelMask& line, Pixel start, Pixel end, std::optional<TracePoint> heading,
                            int leftOver) {
    std::vector<Pixel> way{start};
    PixelMask drawn;
    drawn.set(start, true);
    for (;;) {
        const Pixel here = way.back();
        TracePoint ahead{};
        // A single step knows only eight directions, so the heading is taken over the last ten
        // pixels, or as many as there are. At the very start without `heading` it is zero and only
        // the preference for straight steps decides.
        if (way.size() > 1) ahead = direction(way[way.size() - 1 - std::min<std::size_t>(way.size() - 1, 10)], here);
        else if (heading) ahead = *heading;
        // Where lines meet, a branch that ends apart from the way on to the end is drawn
        // first, out and back, as a pen draws a tooth or the upright of a final lam on its
        // way, and the way on to the end last.
        std::vector<Pixel> candidates;
        for (const Pixel& n : neighbours(line, here))
            if (!drawn.at(n)) candidates.push_back(n);
        std::vector<char> sideBranch(candidates.size(), 0);
        if (candidates.size() > 1)
            for (std::size_t c = 0; c < candidates.size(); ++c) {
                // A candidate is a side branch if what lies beyond it is large enough and does not
                // hold `end`. Two neighbours on the same stretch get the same piece and so the
                // same answer, and a crumb below `leftOver` never draws the pen aside.
                const std::vector<Pixel> piece = undrawnPiece(line, drawn, here, candidates[c]);
                sideBranch[c] = int(piece.size()) >= leftOver && std::find(piece.begin(), piece.end(), end) == piece.end();
            }
        const bool anySide = std::find(sideBranch.begin(), sideBranch.end(), 1) != sideBranch.end();
        std::optional<Pixel> next;
        float bestScore = std::numeric_limits<float>::max();
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            const Pixel n = candidates[c];
            if (anySide && !sideBranch[c]) continue;
            // The score is the negated cosine of the turn: going straight on gives -1, a 45 degree
            // turn about -0.71, a right angle 0. The extra 0.01 for a diagonal only decides near
            // ties.
            const TracePoint d = direction(here, n);
            // The least turn, and a straight step before a diagonal one.
            const float score = -(d.x * ahead.x + d.y * ahead.y) + (n.x != here.x && n.y != here.y ? 0.01f : 0);
            if (score < bestScore) {
                bestScore = score;
                next = n;
            }
        }
        if (next) {
            way.push_back(*next);
            drawn.set(*next, true);
            continue;
        }
        // Stuck: the way back may cross any line pixel, drawn or not, and is added to the path so
        // the pen never jumps. Its last pixel is the first of the new piece, where the next turn
        // carries on.
        const PixelMask undrawn = undrawnPieces(line, drawn, leftOver);
        const std::vector<Pixel> back = wayTo(line, here, undrawn);
        if (back.empty()) break;
        for (const Pixel& p : back) {
            way.push_back(p);
            drawn.set(p, true);
        }
    }
    return way;
}

// Take the way A B C B A D. The repeated run is B A, it ends at A, first drawn at index 0, and the
// farthest point is C. If C is within `reach`, everything after the first A up to the second is
// dropped and A D remains; otherwise all of it stays.
std::vector<Pixel> withoutShortReturns(const std::vector<Pixel>& way, float reach) {
    // A return is a run of pixels drawn before; it goes back to the first of them, and what
    // lies between that pixel's first visit and the run's end is the excursion.
    std::unordered_map<int, std::size_t> first;
    auto id = [](Pixel p) { return p.y * GlyphInk::kWidth + p.x; };
    std::vector<char> keep(way.size(), 1);
    for (std::size_t k = 0; k < way.size();) {
        const auto seen = first.find(id(way[k]));
        if (seen == first.end()) {
            first.emplace(id(way[k]), k);
            ++k;
            continue;
        }
        // Extends the run over all following pixels already visited, so the excursion is judged
        // once, from the place where the pen finally leaves drawn line.
        std::size_t end = k;
        while (end + 1 < way.size() && first.count(id(way[end + 1]))) ++end;
        const std::size_t from = first.at(id(way[end]));
        float farthest = 0;
        // The excursion is judged by its straight distance from the pixel returned to, not by the
        // length of its path.
        for (std::size_t i = from; i <= end; ++i)
            farthest = std::max(farthest, std::hypot(float(way[i].x - way[end].x), float(way[i].y - way[end].y)));
        // `from` and `end` are the same pixel, so keeping the first and dropping the rest leaves
        // no gap.
        if (from < k && farthest <= reach)
            for (std::size_t i = from + 1; i <= end; ++i) keep[i] = 0;
        k = end + 1;
    }
    std::vector<Pixel> out;
    for (std::size_t i = 0; i < way.size(); ++i)
        if (keep[i]) out.push_back(way[i]);
    return out;
}

// Douglas-Peucker with a stack of index spans in place of recursion. The first and last pixels are
// always kept.
std::vector<TracePoint> simplify(const std::vector<Pixel>& way, float tolerance) {
    if (way.empty()) return {};
    std::vector<char> keep(way.size());
    keep.front() = keep.back() = 1;
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, way.size() - 1}};
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        if (b <= a + 1) continue;
        const float ax = float(way[a].x), ay = float(way[a].y), bx = float(way[b].x), by = float(way[b].y);
        const float length = std::hypot(bx - ax, by - ay);
        float worst = -1;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const float px = float(way[i].x), py = float(way[i].y);
            // When a span starts and ends on the same pixel there is no line to measure from, so
            // the distance to that pixel is used.
            const float d = length > 0 ? std::fabs((bx - ax) * (ay - py) - (ax - px) * (by - ay)) / length
                                       : std::hypot(px - ax, py - ay);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        // For (0,0), (5,3), (10,0) the middle point is 3 off the line: tolerance 2 keeps it and
        // splits the span there, tolerance 3 drops it.
        if (worst > tolerance) {
            keep[at] = 1;
            spans.push_back({a, at});
            spans.push_back({at, b});
        }
    }
    std::vector<TracePoint> out;
    for (std::size_t i = 0; i < way.size(); ++i)
        if (keep[i]) out.push_back({float(way[i].x) + 0.5f, float(way[i].y) + 0.5f});
    return out;
}

}  // namespace huruf::tracing
