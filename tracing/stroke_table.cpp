/*
 * Turns the stroke table's JSON text into shapes, checking each value as it is read.
 * readStrokeTable walks the shapes, readShape reads one with its strokes, and the smaller readers
 * take kinds and points. A bad value is reported through fail on the view that holds it, which
 * leaves by exception; readStrokeTable alone catches it, so one bad point refuses the whole table.
 */
#include "tracing/stroke_table.h"

#include <set>

#include "platform/content/content_loader.h"
#include "platform/content/json_document.h"
#include "platform/content/json_view.h"

namespace huruf::tracing {

namespace {

using content::JsonDocument;
using content::JsonObject;
using content::JsonView;

// No file is opened here: the caller passes the text, and this name goes with it to the parser and
// the root view.
constexpr const char* kTableFile = "tracing_strokes.json";

// Matches against strokeKindName, so the spelling of each kind lives in one place. A new kind must
// be added to this list as well, or its name is refused.
StrokeKind readKind(const JsonView& view) {
    const std::string name = view.string();
    for (StrokeKind kind : {StrokeKind::Body, StrokeKind::Dot, StrokeKind::Hamza, StrokeKind::Bar})
        if (name == strokeKindName(kind)) return kind;
    view.fail("unknown stroke kind \"" + name + "\" (body, dot, hamza or bar)");
}

TracePoint readPoint(const JsonView& view) {
    const auto pair = view.asNumberPair();
    if (!pair) view.fail("expected a point [x, y]");
    // The stage's edges count as on it, so (1500, 800) is accepted.
    if (pair->first < 0 || pair->first > kStageWidth || pair->second < 0 || pair->second > kStageHeight)
        view.fail("point off the 1500x800 stage");
    return {float(pair->first), float(pair->second)};
}

Stroke readStroke(const JsonView& view) {
    const JsonObject object(view, {"kind", "points"});
    Stroke stroke;
    stroke.kind = readKind(object.get("kind"));
    const JsonView points = object.get("points");
    points.forEachElement([&](const JsonView& point, std::size_t) { stroke.points.push_back(readPoint(point)); });
    if (stroke.points.empty()) points.fail("a stroke needs at least one point");
    // A body is traced, so it needs a way to go; the other kinds may be a single tapped point.
    if (stroke.kind == StrokeKind::Body && stroke.points.size() < 2) points.fail("a body needs at least two points");
    return stroke;
}

TraceShape readShape(const JsonView& view) {
    const JsonObject object(view, {"key", "letter", "form", "text", "fontSize", "box", "strokes"});
    TraceShape shape;
    shape.key = object.get("key").nonEmptyString();
    shape.letter = object.get("letter").nonEmptyString();
    const JsonView form = object.get("form");
    shape.form = form.string();
    if (shape.form != "isolated" && shape.form != "initial" && shape.form != "medial" && shape.form != "final")
        form.fail("unknown form \"" + shape.form + "\" (isolated, initial, medial or final)");
    shape.text = object.get("text").nonEmptyString();
    shape.fontSize = object.get("fontSize").numberIn(1, 4000);
    const JsonView box = object.get("box");
    std::vector<double> numbers;
    box.forEachElement([&](const JsonView& n, std::size_t) { numbers.push_back(n.number()); });
    // The count is tested first, so the indexing here and below stays within the vector. x and y
    // may be negative, since the box can be larger than the stage.
    if (numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0) box.fail("expected a box [x, y, width, height]");
    shape.boxX = float(numbers[0]);
    shape.boxY = float(numbers[1]);
    shape.boxW = float(numbers[2]);
    shape.boxH = float(numbers[3]);
    const JsonView strokes = object.get("strokes");
    strokes.forEachElement([&](const JsonView& stroke, std::size_t) { shape.strokes.push_back(readStroke(stroke)); });
    if (shape.strokes.empty()) strokes.fail("a shape needs at least one stroke");
    std::size_t bodies = 0;
    for (const Stroke& stroke : shape.strokes) bodies += stroke.kind == StrokeKind::Body;
    // Needed beside the loop below, which runs zero times when there are no bodies at all.
    if (shape.strokes.front().kind != StrokeKind::Body) strokes.fail("the first stroke must be the body");
    // With as many leading strokes checked as there are bodies, any mark among them means a body
    // comes later: body, dot, body counts 2 and fails at index 1.
    for (std::size_t i = 0; i < bodies; ++i)
        if (shape.strokes[i].kind != StrokeKind::Body) strokes.fail("the body's strokes must come before the marks");
    return shape;
}

}  // namespace

const char* strokeKindName(StrokeKind kind) {
    switch (kind) {
        case StrokeKind::Body: return "body";
        case StrokeKind::Dot: return "dot";
        case StrokeKind::Hamza: return "hamza";
        case StrokeKind::Bar: return "bar";
    }
    return "body";
}

// An empty result always means failure, since a table without shapes is refused too. Exceptions
// other than ContentError pass through to the caller.
std::vector<TraceShape> readStrokeTable(std::string_view json, std::string& error) {
    error.clear();
    const std::string file = kTableFile;
    try {
        const JsonDocument document = JsonDocument::parse(json, file);
        const JsonView root(document, file);
        const JsonObject object(root, {"version", "font", "shapes"});
        object.get("version").wholeNumber(1, 1);
        // The font's name must be present but is not kept in the shapes.
        object.get("font").nonEmptyString();
        std::vector<TraceShape> shapes;
        std::set<std::string> keys;
        object.get("shapes").forEachElement([&](const JsonView& view, std::size_t) {
            shapes.push_back(readShape(view));
            if (!keys.insert(shapes.back().key).second) view.fail("the key \"" + shapes.back().key + "\" is used twice");
        });
        if (shapes.empty()) object.get("shapes").fail("no shapes");
        return shapes;
    } catch (const ContentError& e) {
        error = e.what();
        return {};
    }
}

}  // namespace huruf::tracing
