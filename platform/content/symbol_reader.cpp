/*
 * Turns the JSON of one symbol into a Symbol. readSymbol settles the kind, opens the object with
 * the keys that kind allows and hands it to the clip, button or text reader. A clip's frame count
 * is read before its scenes, labels, layers and sounds, which are checked against it. Shapes go
 * through a table that pairs a name with its keys and reader. Symbols, images and sounds are
 * looked up in the pack, so they must be entered there beforehand, though a placed symbol need not
 * be filled in yet. Bad input leaves through fail, which does not return.
 */
#include "platform/content/symbol_reader.h"

#include <algorithm>
#include <cmath>

#include "platform/content/content_loader.h"
#include "platform/content/load_limits.h"

namespace huruf::content {

namespace {

std::string framesText(int frames) { return "frames 1.." + std::to_string(frames); }

// Two limits apply: wholeNumber holds the value to 1..kMaxFrames, then the clip's own length is
// checked. In a clip of 10 frames, 12 passes the first and fails the second.
int readFrame(const JsonView& view, int frames) {
    int f = view.wholeNumber(1, kMaxFrames);
    if (f > frames) view.fail("frame " + std::to_string(f) + " lies outside " + framesText(frames));
    return f;
}

// Both ends count from 1 and are included. Without the key the item stands on the whole clip. In a
// clip of 20 frames [5, 20] and [7, 7] are accepted, while [0, 20], [5, 21] and [9, 2] are
// refused.
Span readSpan(const JsonObject& item, int frames) {
    std::optional<JsonView> view = item.find("frames");
    if (!view) return Span{1, frames};
    // The pair is asked for as an optional so that a wrong form and fractions such as [1.5, 3] get
    // the same message.
    auto pair = view->asNumberPair();
    if (!pair || pair->first != std::floor(pair->first) || pair->second != std::floor(pair->second))
        view->fail("expected [from, to], two whole numbers");
    // Clamped so that they print and convert safely.
    auto from = static_cast<long long>(std::clamp(pair->first, -1e15, 1e15));
    auto to = static_cast<long long>(std::clamp(pair->second, -1e15, 1e15));
    const auto text = [&] { return "[" + std::to_string(from) + ", " + std::to_string(to) + "]"; };
    if (from > to) view->fail("span " + text() + " ends before it starts");
    if (from < 1 || to > frames) view->fail("span " + text() + " lies outside " + framesText(frames));
    // Both ends lie within 1..frames by now, so narrowing them to int loses nothing.
    return Span{static_cast<int>(from), static_cast<int>(to)};
}

Align readAlign(const JsonView& view) {
    std::string a = view.string();
    if (a == "left") return Align::Left;
    if (a == "center") return Align::Center;
    if (a == "right") return Align::Right;
    view.fail("unknown align \"" + a + "\"; expected left, center or right");
}

// A width or height of 0 is accepted; Shape::contains then finds no point inside an ellipse.
void readBox(const JsonObject& o, Shape& s) {
    s.x = o.get("x").number();
    s.y = o.get("y").number();
    s.width = o.get("width").numberAtLeast(0);
    s.height = o.get("height").numberAtLeast(0);
}

// The fill is required. A stroke or stroke width left out keeps the default of Shape.
void readOutline(const JsonObject& o, Shape& s) {
    s.fill = o.get("fill").colour();
    if (auto v = o.find("stroke")) s.stroke = v->colour();
    if (auto v = o.find("strokeWidth")) s.strokeWidth = v->numberAtLeast(0);
}

void readRect(const JsonObject& o, const ContentPack&, Shape& s) {
    readBox(o, s);
    readOutline(o, s);
    if (auto v = o.find("radius")) s.radius = v->numberAtLeast(0);
}

void readEllipse(const JsonObject& o, const ContentPack&, Shape& s) {
    readBox(o, s);
    readOutline(o, s);
}

void readPolygon(const JsonObject& o, const ContentPack&, Shape& s) {
    JsonView points = o.get("points");
    // Comes before the count, so that a value of another type is refused for its type and not for
    // having too few points.
    points.requireArray();
    if (points.size() < 3) points.fail("a polygon needs at least 3 points");
    s.points.reserve(points.size());
    points.forEachElement([&](const JsonView& point, std::size_t) {
        auto [px, py] = point.numberPair();
        s.points.push_back(Point{px, py});
    });
    readOutline(o, s);
}

void readTextShape(const JsonObject& o, const ContentPack&, Shape& s) {
    readBox(o, s);
    s.text = o.get("text").string();
    s.size = o.get("size").numberAbove(0);
    s.color = o.get("color").colour();
    s.align = readAlign(o.get("align"));
}

void readImage(const JsonObject& o, const ContentPack& pack, Shape& s) {
    JsonView id = o.get("image");
    const std::string name = id.string();
    auto image = pack.images.find(name);
    if (image == pack.images.end()) id.fail("image \"" + name + "\" does not exist");
    // The shape keeps the address of the pack's entry, not a copy, so the image has to stay in the
    // pack for as long as the shape is used.
    s.image = &image->second;
    readBox(o, s);
}

// Each kind of shape: its name, the keys it allows ("frames" only inside a clip) and how
// its own keys are read.
struct ShapeKindRow {
    std::string_view name;
    ShapeKind kind;
    std::vector<std::string_view> keys;
    void (*read)(const JsonObject&, const ContentPack&, Shape&);
};

// Built on the first call and kept, so the row found in it stays valid while a shape is read. A
// new kind needs a row that lists each key its reader asks for, and its name added to the message
// in readShape, which is written out by hand.
const std::vector<ShapeKindRow>& shapeKinds() {
    static const std::vector<ShapeKindRow> kKinds = {
        {"rect", ShapeKind::Rect,
         {"shape", "frames", "x", "y", "width", "height", "fill", "stroke", "strokeWidth", "radius"}, readRect},
        {"ellipse", ShapeKind::Ellipse,
         {"shape", "frames", "x", "y", "width", "height", "fill", "stroke", "strokeWidth"}, readEllipse},
        {"polygon", ShapeKind::Polygon, {"shape", "frames", "points", "fill", "stroke", "strokeWidth"}, readPolygon},
        {"text", ShapeKind::Text,
         {"shape", "frames", "x", "y", "width", "height", "text", "size", "color", "align"}, readTextShape},
        {"image", ShapeKind::Image, {"shape", "frames", "image", "x", "y", "width", "height"}, readImage},
    };
    return kKinds;
}

// A shape; `frames` > 0 for items of a clip (which take a span), 0 for button drawings.
Shape readShape(const JsonView& view, const ContentPack& pack, int frames) {
    // Read from the plain view, because the allowed keys, which JsonObject needs, depend on the
    // kind.
    std::optional<JsonView> kindView = view.member("shape");
    if (!kindView) view.fail("missing key \"shape\"");
    const std::string name = kindView->string();
    const auto& kinds = shapeKinds();
    const auto row = std::find_if(kinds.begin(), kinds.end(), [&](const ShapeKindRow& r) { return r.name == name; });
    if (row == kinds.end()) kindView->fail("unknown shape \"" + name + "\"; expected rect, ellipse, polygon, text or image");
    // The table lists "frames" for each kind, so the key check below would let it through in a
    // button; it is refused here instead.
    if (frames == 0) {
        if (auto spanView = view.member("frames")) spanView->fail("a button's shape has no frames");
    }
    JsonObject o(view, row->keys);
    Shape s;
    s.kind = row->kind;
    if (frames > 0) s.frames = readSpan(o, frames);
    row->read(o, pack, s);
    return s;
}

// A missing key gives nullopt, which keeps "not tweened" apart from a range such as [0, 0]. The
// limit holds for alpha alone: [0, 300] is fine for x but refused for alpha.
std::optional<TweenRange> readTweenRange(const JsonObject& tween, std::string_view key, bool isAlpha) {
    std::optional<JsonView> v = tween.find(key);
    if (!v) return std::nullopt;
    auto [a, b] = v->numberPair();
    if (isAlpha && (a < 0 || a > 1 || b < 0 || b > 1)) v->fail("expected two numbers 0..1");
    return TweenRange{a, b};
}

Placement readPlacement(const JsonObject& o, const ContentPack& pack, int frames) {
    Placement p;
    JsonView symbolName = o.get("symbol");
    std::string name = symbolName.string();
    // This may point to a symbol that has not been read yet, or to the very one being read. Cycles
    // are therefore not looked for here but in checkPlacementGraph, once the symbols are filled
    // in.
    p.symbol = pack.symbol(name);
    if (!p.symbol) symbolName.fail("symbol \"" + name + "\" does not exist");
    if (auto v = o.find("name")) p.name = v->nonEmptyString();
    p.frames = readSpan(o, frames);
    if (auto v = o.find("x")) p.x = v->number();
    if (auto v = o.find("y")) p.y = v->number();
    if (auto v = o.find("scaleX")) p.scaleX = v->number();
    if (auto v = o.find("scaleY")) p.scaleY = v->number();
    if (auto v = o.find("alpha")) p.alpha = v->numberIn(0, 1);
    if (auto v = o.find("visible")) p.visible = v->boolean();
    // Allocated for placements that have a tween, so the others carry no ranges.
    if (auto v = o.find("tween")) {
        JsonObject t(*v, {"x", "y", "scaleX", "scaleY", "alpha"});
        auto tween = std::make_shared<Tween>();
        tween->x = readTweenRange(t, "x", false);
        tween->y = readTweenRange(t, "y", false);
        tween->scaleX = readTweenRange(t, "scaleX", false);
        tween->scaleY = readTweenRange(t, "scaleY", false);
        tween->alpha = readTweenRange(t, "alpha", true);
        p.tween = std::move(tween);
    }
    return p;
}

// The keys are scanned before a JsonObject is made, so an item with both or neither of the two is
// told about that choice and not about some other key. The item is appended to symbol.items, and
// the caller records its origin.
void readItem(const JsonView& view, Symbol& symbol, const ContentPack& pack) {
    bool isPlacement = false, isShape = false;
    view.forEachMember([&](std::string_view key, const JsonView&) {
        isPlacement = isPlacement || key == "symbol";
        isShape = isShape || key == "shape";
    });
    if (isPlacement && isShape) view.fail("an item has \"symbol\" or \"shape\", not both");
    if (!isPlacement && !isShape) view.fail("missing key \"symbol\" or \"shape\"");
    if (isShape) {
        symbol.items.push_back(Item{readShape(view, pack, symbol.frames)});
    } else {
        JsonObject o(view, {"symbol", "name", "frames", "x", "y", "scaleX", "scaleY", "alpha", "visible", "tween"});
        symbol.items.push_back(Item{readPlacement(o, pack, symbol.frames)});
    }
}

// Scenes lie end to end in the order they are listed. With 10 and 5 frames, the first starts at 1
// and the second at 11, and the clip must have exactly 15 frames. The total is a long long, so a
// sum too large for an int still compares correctly with the clip's length.
void readScenes(const JsonView& view, Symbol& symbol) {
    long long total = 0;
    view.forEachElement([&](const JsonView& element, std::size_t) {
        JsonObject o(element, {"name", "frames"});
        Scene scene;
        JsonView name = o.get("name");
        scene.name = name.nonEmptyString();
        for (const Scene& earlier : symbol.scenes)
            if (earlier.name == scene.name) name.fail("scene \"" + scene.name + "\" is already declared");
        scene.frames = o.get("frames").wholeNumber(1, kMaxFrames);
        scene.first = static_cast<int>(1 + total);
        total += scene.frames;
        symbol.scenes.push_back(std::move(scene));
    });
    if (total != symbol.frames)
        view.fail("scene frames add up to " + std::to_string(total) + ", not " + std::to_string(symbol.frames));
}

// Two placements with one instance name may not stand on a common frame.
void checkInstanceNames(const JsonView& symbolView, const Symbol& symbol, const std::vector<ItemOrigin>& origins) {
    std::vector<std::size_t> named;
    for (std::size_t i = 0; i < symbol.items.size(); ++i)
        if (const Placement* p = symbol.items[i].placement(); p && p->name) named.push_back(i);
    // With fewer than two names nothing can clash, and named[0] below needs at least one entry.
    if (named.size() < 2) return;
    auto placement = [&](std::size_t i) -> const Placement& { return *symbol.items[i].placement(); };
    // Sorting by name and then by first frame brings possible clashes together, so one pass is
    // enough instead of comparing all pairs. The index breaks ties, which keeps the order, and so
    // the error, the same from run to run.
    std::sort(named.begin(), named.end(), [&](std::size_t a, std::size_t b) {
        const Placement &pa = placement(a), &pb = placement(b);
        if (*pa.name != *pb.name) return *pa.name < *pb.name;
        if (pa.frames.from != pb.frames.from) return pa.frames.from < pb.frames.from;
        return a < b;
    });
    std::size_t reach = named[0];  // the earlier placement of this name that ends last
    // Spans of one name on 1..5 and 6..9 pass, since 6 is past the reach of 5. Spans on 1..5 and
    // 5..9 share frame 5 and are refused. A new name starts a new reach.
    for (std::size_t k = 1; k < named.size(); ++k) {
        std::size_t i = named[k];
        if (*placement(i).name != *placement(reach).name) {
            reach = i;
            continue;
        }
        if (placement(i).frames.from <= placement(reach).frames.to) {
            // The error points at the item listed later in the layers, even if it starts earlier
            // on the timeline, and names the other one.
            std::size_t later = std::max(i, reach), other = std::min(i, reach);
            auto itemPointer = [&](std::size_t index) {
                return symbolView.pointerOf("layers") + "/" + std::to_string(origins[index].layer) + "/" +
                       std::to_string(origins[index].index);
            };
            throw ContentError(symbolView.file(), itemPointer(later) + "/name",
                               "instance name \"" + *placement(later).name + "\" is also used by " +
                                   itemPointer(other) + " on overlapping frames");
        }
        if (placement(i).frames.to > placement(reach).frames.to) reach = i;
    }
}

// The frame count has to be set first, as scenes, spans, labels and sounds are checked against it.
// Names are checked after the layers, when the items and their origins are complete. The origins
// must come in empty, since they are matched to the items by index.
void readClip(const JsonObject& o, Symbol& symbol, const ContentPack& pack, std::vector<ItemOrigin>& origins) {
    if (auto v = o.find("frames")) symbol.frames = v->wholeNumber(1, kMaxFrames);
    if (auto v = o.find("scenes")) readScenes(*v, symbol);
    if (auto v = o.find("labels")) {
        v->forEachMember([&](std::string_view label, const JsonView& entry) {
            if (label.empty()) entry.fail("a label may not be empty");
            symbol.labels[std::string(label)] = readFrame(entry, symbol.frames);
        });
    }
    if (auto v = o.find("layers")) {
        // Reserved up front: growing the root's thousands of items by doubling would hold
        // two copies at once at the peak of the load.
        std::size_t count = 0;
        // Layers that are not arrays are left out here; the count does no more than size the
        // reservation.
        v->forEachElement([&](const JsonView& layer, std::size_t) {
            if (layer.type() == JsonView::Type::Array) count += layer.size();
        });
        symbol.items.reserve(count);
        origins.reserve(count);
        v->forEachElement([&](const JsonView& layer, std::size_t l) {
            layer.forEachElement([&](const JsonView& item, std::size_t i) {
                readItem(item, symbol, pack);
                // Pushed straight after its item, so origins[k] says where items[k] came from.
                // Error pointers here and in checkPlacementGraph rely on that.
                origins.push_back(ItemOrigin{static_cast<int>(l), static_cast<int>(i)});
            });
        });
    }
    if (auto v = o.find("sounds")) {
        v->forEachElement([&](const JsonView& element, std::size_t) {
            JsonObject entry(element, {"frame", "sound"});
            FrameSound sound;
            sound.frame = readFrame(entry.get("frame"), symbol.frames);
            JsonView id = entry.get("sound");
            sound.sound = id.string();
            // A sound is kept by its id, not by pointer as symbols and images are, but it must
            // exist in the pack by now.
            if (!pack.sounds.count(sound.sound)) id.fail("sound \"" + sound.sound + "\" does not exist");
            symbol.sounds.push_back(std::move(sound));
        });
    }
    checkInstanceNames(o.view(), symbol, origins);
    symbol.notePlacementChanges();
}

// Passing 0 frames makes readShape refuse a "frames" key. An empty array is accepted and gives a
// drawing without shapes.
std::vector<Shape> readDrawing(const JsonView& view, const ContentPack& pack) {
    view.requireArray();
    std::vector<Shape> shapes;
    shapes.reserve(view.size());
    view.forEachElement([&](const JsonView& element, std::size_t) { shapes.push_back(readShape(element, pack, 0)); });
    return shapes;
}

// The up drawing is required and read first, because a state left out gets a copy of it. An empty
// array is not the same as a missing key: "hit": [] gives no hit shapes, while no "hit" at all
// gives those of up.
void readButton(const JsonObject& o, Symbol& symbol, const ContentPack& pack) {
    symbol.up = readDrawing(o.get("up"), pack);
    auto orUp = [&](const char* key) {
        std::optional<JsonView> v = o.find(key);
        return v ? readDrawing(*v, pack) : symbol.up;
    };
    symbol.over = orUp("over");
    symbol.down = orUp("down");
    symbol.hit = orUp("hit");
}

// Each key is required, unlike the optional ones of a placement. The box may have size 0, but the
// text size must be above 0.
void readTextField(const JsonObject& o, Symbol& symbol) {
    symbol.width = o.get("width").numberAtLeast(0);
    symbol.height = o.get("height").numberAtLeast(0);
    symbol.text = o.get("text").string();
    symbol.size = o.get("size").numberAbove(0);
    symbol.color = o.get("color").colour();
    symbol.align = readAlign(o.get("align"));
}

}  // namespace

// A symbol without "kind" is a clip. The kind is read from the plain view because the allowed keys
// depend on it. The symbol is filled in place, as placements in other symbols may already point to
// it, and a failure part of the way through leaves it partly filled. Entries are added to origins
// for clips alone.
void readSymbol(const JsonView& view, Symbol& symbol, const ContentPack& pack, std::vector<ItemOrigin>& origins) {
    std::string kind = "clip";
    if (auto k = view.member("kind")) {
        kind = k->string();
        if (kind != "clip" && kind != "button" && kind != "text")
            k->fail("unknown kind \"" + kind + "\"; expected clip, button or text");
    }
    if (kind == "clip") {
        symbol.kind = SymbolKind::Clip;
        JsonObject o(view, {"kind", "frames", "scenes", "labels", "layers", "sounds"});
        readClip(o, symbol, pack, origins);
    } else if (kind == "button") {
        symbol.kind = SymbolKind::Button;
        JsonObject o(view, {"kind", "up", "over", "down", "hit"});
        readButton(o, symbol, pack);
    } else {
        symbol.kind = SymbolKind::Text;
        JsonObject o(view, {"kind", "width", "height", "text", "size", "color", "align"});
        readTextField(o, symbol);
    }
}

}  // namespace huruf::content
