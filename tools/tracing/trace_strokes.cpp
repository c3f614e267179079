// Makes, checks and pictures the tracing activity's stroke table:
//
//     huruf_trace_strokes make TABLE.json       the shapes from the pack's font, written to TABLE
//     huruf_trace_strokes check TABLE.json      every shape checked against its glyph; 1 on a problem
//     huruf_trace_strokes current TABLE.json    1 when TABLE is not what make writes now, naming
//                                               the first shape that differs
//     huruf_trace_strokes pictures TABLE.json DIR [SCALE]   a picture of each shape in DIR (the
//                                                   stage at SCALE, 0.2 unless given), and on
//                                                   stdout the lines huruf_contact_sheet reads
//
// docs/tracing-shapes.png is made with
//     huruf_trace_strokes pictures content/tables/tracing_strokes.json /tmp/shapes 0.24 |
//         huruf_contact_sheet docs/tracing-shapes.png 8 360

#include <cstdio>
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

int current(const std::string& file) {
    std::string committed;
    if (!readText(file, committed)) return 1;
    std::vector<std::string> problems;
    const std::string made = writeStrokeTable(makeShapes(problems), arabicFontName());
    if (made == committed) return 0;
    // The table has a shape a line: name the first that differs.
    std::istringstream a(made), b(committed);
    std::string lineA, lineB, shape = "the table's head";
    while (std::getline(a, lineA)) {
        if (!std::getline(b, lineB)) lineB.clear();
        if (lineA.rfind("{\"key\":\"", 0) == 0) shape = lineA.substr(8, lineA.find('"', 8) - 8);
        if (lineA != lineB) break;
    }
    std::cerr << "huruf_trace_strokes: " << file << " is not what the tool makes now (from " << shape
              << " on); run huruf_trace_strokes make " << file << "\n";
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
