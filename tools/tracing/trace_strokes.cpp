// Makes, checks and pictures the tracing activity's stroke table:
//
//     huruf_trace_strokes make TABLE.json       the shapes from the pack's font, written to TABLE
//     huruf_trace_strokes check TABLE.json      every shape checked against its glyph; 1 on a problem
//     huruf_trace_strokes current TABLE.json    1 when TABLE is not what make writes now (give or
//                                               take a few pixels), naming the first shape that differs
//     huruf_trace_strokes pictures TABLE.json DIR [SCALE]   a picture of each shape in DIR (the
//                                                   stage at SCALE, 0.2 unless given), and on
//                                                   stdout the lines huruf_contact_sheet reads
//
// docs/tracing-shapes.png is made with
//     huruf_trace_strokes pictures content/tables/tracing_strokes.json /tmp/shapes 0.24 |
//         huruf_contact_sheet docs/tracing-shapes.png 8 360

#include <cmath>
#include <cstdio>
#include <limits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/render/fonts.h"
#include "tools/tracing/glyph_ink.h"
#include "tools/tracing/shape_making.h"
#include "tools/tracing/shape_picture.h"
#include "tools/tracing/stroke_checks.h"
#include "tracing/stroke_table.h"

namespace {

using namespace huruf::tracing;

int usage() {
    std::cerr << "usage: huruf_trace_strokes make TABLE.json | check TABLE.json | current TABLE.json | pictures TABLE.json DIR [SCALE]\n";
    return 2;
}

bool readText(const std::string& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "huruf_trace_strokes: cannot read " << file << "\n";
        return false;
    }
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

bool readTable(const std::string& file, std::vector<TraceShape>& shapes) {
    std::string text;
    if (!readText(file, text)) return false;
    std::string error;
    shapes = readStrokeTable(text, error);
    if (!error.empty()) std::cerr << "huruf_trace_strokes: " << error << "\n";
    return error.empty();
}

int make(const std::string& file) {
    std::vector<std::string> problems;
    const std::vector<TraceShape> shapes = makeShapes(problems);
    for (const std::string& p : problems) std::cerr << "huruf_trace_strokes: " << p << "\n";
    std::ofstream out(file, std::ios::binary);
    out << writeStrokeTable(shapes, arabicFontName());
    if (!out) {
        std::cerr << "huruf_trace_strokes: cannot write " << file << "\n";
        return 1;
    }
    std::cerr << "huruf_trace_strokes: " << shapes.size() << " shapes written to " << file << "\n";
    return problems.empty() ? 0 : 1;
}

// How far apart two polylines are: the farthest any point along one is from the other.
float apart(const std::vector<TracePoint>& a, const std::vector<TracePoint>& b) {
    const std::vector<TracePoint> alongA = pointsAlong(a, 2), alongB = pointsAlong(b, 2);
    float farthest = 0;
    for (const auto& [from, to] : {std::pair{&alongA, &alongB}, std::pair{&alongB, &alongA}})
        for (const TracePoint& p : *from) {
            float nearest = std::numeric_limits<float>::max();
            for (const TracePoint& q : *to) nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
            farthest = std::max(farthest, nearest);
        }
    return farthest;
}

// What differs between the shape as committed and as made now, or nothing. Strokes may
// move a few pixels (a newer FreeType draws the glyph's edge a little otherwise), no more.
std::string difference(const TraceShape& committed, const TraceShape& made) {
    constexpr float kNear = 3;
    if (committed.key != made.key) return "the shape " + made.key + " is made in place of " + committed.key;
    if (committed.text != made.text || committed.form != made.form) return "its text or form";
    if (std::fabs(committed.fontSize - made.fontSize) > 1 || std::fabs(committed.boxX - made.boxX) > 1 ||
        std::fabs(committed.boxY - made.boxY) > 1)
        return "its size or box";
    if (committed.strokes.size() != made.strokes.size()) return "how many strokes it has";
    for (std::size_t i = 0; i < made.strokes.size(); ++i) {
        if (committed.strokes[i].kind != made.strokes[i].kind) return "the kind of stroke " + std::to_string(i + 1);
        if (apart(committed.strokes[i].points, made.strokes[i].points) > kNear)
            return "the path of stroke " + std::to_string(i + 1);
    }
    return {};
}

int current(const std::string& file) {
    std::vector<TraceShape> committed;
    if (!readTable(file, committed)) return 1;
    std::vector<std::string> problems;
    const std::vector<TraceShape> made = makeShapes(problems);
    std::string problem = made.size() != committed.size() ? "the number of shapes" : "";
    for (std::size_t i = 0; problem.empty() && i < made.size(); ++i)
        if (const std::string d = difference(committed[i], made[i]); !d.empty()) problem = made[i].key + ": " + d;
    if (problem.empty()) return 0;
    std::cerr << "huruf_trace_strokes: " << file << " is not what the tool makes now (" << problem
              << "); run huruf_trace_strokes make " << file << "\n";
    return 1;
}

int check(const std::string& file) {
    std::vector<TraceShape> shapes;
    if (!readTable(file, shapes)) return 1;
    std::size_t failed = 0;
    for (const TraceShape& shape : shapes) {
        const std::vector<std::string> problems = checkShape(shape, kPhoneTolerance);
        failed += !problems.empty();
        for (const std::string& p : problems) std::cerr << "huruf_trace_strokes: " << p << "\n";
    }
    std::cerr << "huruf_trace_strokes: " << shapes.size() - failed << " of " << shapes.size() << " shapes pass\n";
    return failed == 0 ? 0 : 1;
}

int pictures(const std::string& file, const std::string& folder, double scale) {
    std::vector<TraceShape> shapes;
    if (!readTable(file, shapes)) return 1;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%03zu-", i + 1);
        const std::string picture = folder + "/" + name + shapes[i].key + ".png";
        if (!writeShapePicture(shapes[i], kPhoneTolerance, scale, picture)) {
            std::cerr << "huruf_trace_strokes: cannot write " << picture << "\n";
            return 1;
        }
        std::cout << picture << "\t" << shapes[i].key << " " << shapes[i].text << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (const auto missing = huruf::missingArabicFontMessage()) {
        std::cerr << *missing << "\n";
        return 1;
    }
    if (command == "make" && argc == 3) return make(argv[2]);
    if (command == "check" && argc == 3) return check(argv[2]);
    if (command == "current" && argc == 3) return current(argv[2]);
    if (command == "pictures" && (argc == 4 || argc == 5)) {
        const double scale = argc == 5 ? std::atof(argv[4]) : 0.2;
        if (!(scale > 0 && scale <= 2)) return usage();
        return pictures(argv[2], argv[3], scale);
    }
    return usage();
}
