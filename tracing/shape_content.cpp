/*
 * Turns a content symbol into a tracing shape. The symbol's items are walked in order: the first
 * text gives the letter with its size and box, and each placement gives one stroke, its kind from
 * the name and its path from the polygon drawn inside. One bad stroke rejects the whole shape with
 * an error naming it.
 */
#include "tracing/shape_content.h"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "platform/content/content_pack.h"

namespace huruf::tracing {

namespace {

constexpr std::array<std::pair<std::string_view, StrokeKind>, 4> kKinds{{
    {"body", StrokeKind::Body}, {"dot", StrokeKind::Dot}, {"hamza", StrokeKind::Hamza}, {"bar", StrokeKind::Bar}}};

std::optional<StrokeKind> kindNamed(std::string_view name) {
    for (const auto& [key, kind] : kKinds)
        if (key == name) return kind;
    return std::nullopt;
}

// "<n>.<kind>" with n counting from 1 in stroke order.
bool readStrokeName(std::string_view name, std::size_t expected, StrokeKind& kind) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return false;
    std::size_t number = 0;
    // The number must reach right up to the dot: "2.dot" passes when 2 is expected, "2x.dot" and
    // ".dot" do not.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + dot, number);
    if (ec != std::errc() || end != name.data() + dot || number != expected) return false;
    const auto found = kindNamed(name.substr(dot + 1));
    if (!found) return false;
    kind = *found;
    return true;
}

// Null unless the symbol holds exactly one item and that item is a polygon.
const Shape* onlyPolygon(const Symbol& stroke) {
    if (stroke.items.size() != 1) return nullptr;
    const Shape* shape = stroke.items.front().shape();
    return shape && shape->kind == ShapeKind::Polygon ? shape : nullptr;
}

}  // namespace

// Drops the tatweel and joiner that give the text its joined form, leaving the bare letter.
// Copying byte by byte is sound in UTF-8, where neither mark can match from the middle of another
// character.
std::string letterOfText(const std::string& text) {
    static constexpr std::string_view kTatweel = "\u0640", kJoiner = "\u200D";
    std::string letter;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest(text.data() + i, text.size() - i);
        if (rest.starts_with(kTatweel)) {
            i += kTatweel.size();
        } else if (rest.starts_with(kJoiner)) {
            i += kJoiner.size();
        } else {
            letter += text[i++];
        }
    }
    return letter;
}

// On failure `error` says why; on success it is left as it was.
std::optional<TraceShape> shapeFromSymbol(const Symbol& symbol, std::string& error) {
    if (!symbol.name.starts_with(kShapeSymbolPrefix)) {
        error = symbol.name + ": not a tracing shape";
        return std::nullopt;
    }
    TraceShape shape;
    shape.key = symbol.name.substr(kShapeSymbolPrefix.size());
    for (const Item& item : symbol.items) {
        if (const Shape* drawn = item.shape(); drawn && drawn->kind == ShapeKind::Text && shape.text.empty()) {
            shape.text = drawn->text;
            shape.fontSize = drawn->size;
            shape.boxX = float(drawn->x), shape.boxY = float(drawn->y);
            shape.boxW = float(drawn->width), shape.boxH = float(drawn->height);
            continue;
        }
        const Placement* placed = item.placement();
        if (!placed) continue;
        Stroke stroke;
        const Shape* line = placed->symbol ? onlyPolygon(*placed->symbol) : nullptr;
        // The number expected is one more than the strokes read so far, so placements must stand
        // in stroke order: after one stroke only "2.<kind>" is taken.
        if (!placed->name || !readStrokeName(*placed->name, shape.strokes.size() + 1, stroke.kind) || !line) {
            error = symbol.name + ": stroke " + std::to_string(shape.strokes.size() + 1) +
                    " is not named <n>.<kind> or does not draw one polygon";
            return std::nullopt;
        }
        for (const Point& p : line->points) {
            const TracePoint point{float(p.x), float(p.y)};
            // A point equal to the one before it is dropped, so no segment has zero length. They
            // are compared as floats, since two doubles may become equal when narrowed.
            if (!stroke.points.empty() && stroke.points.back().x == point.x && stroke.points.back().y == point.y)
                continue;
            stroke.points.push_back(point);
        }
        shape.strokes.push_back(std::move(stroke));
    }
    // LetterTracing takes the first stroke without checking that there is one, and relies on this.
    if (shape.text.empty() || shape.strokes.empty()) {
        error = symbol.name + ": a tracing shape needs its letter's text and at least one stroke";
        return std::nullopt;
    }
    shape.letter = letterOfText(shape.text);
    // The form is what follows the key's first dot: "a.b" gives "b", and a key without a dot gives
    // an empty form.
    const std::size_t dot = shape.key.find('.');
    shape.form = dot == std::string::npos ? std::string() : shape.key.substr(dot + 1);
    return shape;
}

}  // namespace huruf::tracing
