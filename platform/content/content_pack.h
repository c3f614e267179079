#pragma once
// The loaded content: immutable definitions shared by every instance made from them.
// Instances (clips, buttons, text fields) live in the runtime and point back here.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/image/picture.h"

namespace huruf {

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Colour&) const = default;
};

// An inclusive span of a parent's frames; the one place where "covers" is decided.
struct Span {
    int from = 1;
    int to = 1;
    bool covers(int frame) const { return from <= frame && frame <= to; }
};

// The half-open box test every box-shaped thing shares: left and top edges inside, right
// and bottom edges outside, so boxes that touch never both take a point.
inline bool boxContains(double x, double y, double width, double height, double px, double py) {
    return px >= x && px < x + width && py >= y && py < y + height;
}

struct ImageAsset;

struct Point {
    double x = 0, y = 0;
};

enum class Align : std::uint8_t { Left, Center, Right };

enum class ShapeKind : std::uint8_t { Rect, Ellipse, Polygon, Text, Image };

// The members are ordered so that the small ones share words: the default pack holds
// thousands of shapes for the whole run.
struct Shape {
    ShapeKind kind = ShapeKind::Rect;
    Align align = Align::Left;   // text
    Colour fill;
    Colour color;                // text
    std::optional<Colour> stroke;
    Span frames;                 // span in the owning clip's frames (buttons: unused)
    double x = 0, y = 0, width = 0, height = 0;
    double strokeWidth = 1;
    double radius = 0;
    double size = 16;            // text
    std::vector<Point> points;   // polygon
    std::string text;            // text
    const ImageAsset* image = nullptr;  // image: the pack's, found when the pack is read
    // Whether a point in the owner's pixels falls inside; rounded corners count as the box.
    bool contains(double px, double py) const;
};

struct TweenRange {
    double from = 0, to = 0;
};

// Drawing-only interpolation over a placement's span.
struct Tween {
    std::optional<TweenRange> x, y, scaleX, scaleY, alpha;
};

struct Symbol;

struct Placement {
    const Symbol* symbol = nullptr;
    std::optional<std::string> name;
    Span frames;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
    bool visible = true;
    // Few placements tween, so the tween is held apart and shared by copies; null for none.
    std::shared_ptr<const Tween> tween;
};

// One entry of a clip's display list, in z-order (layers bottom first, items in order).
// An item is a placement or a shape, and takes the room of the larger one only.
struct Item {
    std::variant<Placement, Shape> what;
    const Placement* placement() const { return std::get_if<Placement>(&what); }  // null for shapes
    const Shape* shape() const { return std::get_if<Shape>(&what); }              // null for placements
    const Span& frames() const {
        const Placement* p = placement();
        return p ? p->frames : std::get_if<Shape>(&what)->frames;
    }
};

struct Scene {
    std::string name;
    int first = 1;   // first frame of the scene over the whole clip
    int frames = 1;  // number of frames in the scene
    int last() const { return first + frames - 1; }
};

struct FrameSound {
    int frame = 1;
    std::string sound;  // id in ContentPack::sounds
};

enum class SymbolKind { Clip, Button, Text };

struct Symbol {
    std::string name;
    SymbolKind kind = SymbolKind::Clip;

    // clip
    int frames = 1;
    std::vector<Scene> scenes;              // empty unless declared
    std::map<std::string, int> labels;      // label -> frame
    std::vector<Item> items;                // flattened display list, bottom first
    std::vector<FrameSound> sounds;
    // Sorted frames where the set of placements covering a frame changes: a placement's
    // first frame and the frame after its last. Between two of them, every frame places
    // the same instances, so an arrival there has nothing to remove or create.
    std::vector<int> placementChanges;
    void notePlacementChanges();  // fills placementChanges from the items

    // button
    std::vector<Shape> up, over, down, hit;

    // text
    double width = 0, height = 0;
    std::string text;
    double size = 16;
    Colour color;
    Align align = Align::Left;
};

enum class SoundEncoding { Tone, Wav, Vorbis, Opus };

// A sound's facts are read when the pack loads; its samples are made when it is first played,
// so a pack of many sounds costs little memory until they are heard.
struct SoundAsset {
    std::string id;
    SoundEncoding encoding = SoundEncoding::Tone;
    double seconds = 0;            // playing time, from the file's header or the tone
    int sampleRate = 22050;
    int channels = 1;
    std::uint64_t frames = 0;      // samples per channel
    double toneHz = 0;             // tones
    // The encoded file (WAV, Ogg Vorbis, Ogg Opus), valid as long as the pack: a view of bytes built
    // into the program, or of `ownedFile`. Sounds that name one file share one view of it,
    // so the view's bytes say which sounds can share their samples.
    std::string_view file;
    std::shared_ptr<const std::string> ownedFile;
    // The pack's file still to come, for a pack fetched in parts (the page): its facts above
    // are those the site's build announced, and `file` is empty until the file came and
    // matched them (receiveLaterFile). Empty for every other sound.
    std::string later;
};

struct ImageAsset {
    std::string id;
    int width = 0, height = 0;
    std::string path;              // resolved file inside the pack (empty for embedded packs)
    // The file's pixels, decoded once at load and shared by the images that name one file;
    // null when the host let them go at load (see PackKeeping), and then decoded again from
    // `file` when drawn (picturePixels).
    std::shared_ptr<const Picture> pixels;
    // The encoded file, kept only where the pixels were let go: a view of bytes built into
    // the program, or of `ownedFile`.
    std::string_view file;
    std::shared_ptr<const std::string> ownedFile;
    // The pack's file still to come, for a pack fetched in parts: the size above is the one
    // announced, and `pixels` is null until the file came and decoded at that size.
    std::string later;
};

struct StageConfig {
    int width = 1280, height = 800;
    int fps = 24;
    Colour background{255, 248, 231, 255};
};

struct ContentPack {
    std::string source;  // where it came from, for messages
    // Lets the memory that holds the pack's files go, for a pack whose files are mapped
    // from the program (the system maps a file's pages in, with many around them, when a
    // picture or sound is decoded from it); they stay readable. Null for other packs. A
    // host calls it once it has decoded what it needs for now.
    std::function<void()> letGoOfFiles;
    StageConfig stage;
    std::string root = "RootClip";
    std::map<std::string, SoundAsset> sounds;
    std::map<std::string, ImageAsset> images;
    std::map<std::string, std::unique_ptr<Symbol>> symbols;

    const Symbol* symbol(const std::string& name) const {
        auto it = symbols.find(name);
        return it == symbols.end() ? nullptr : it->second.get();
    }
    const Symbol& rootSymbol() const { return *symbol(root); }
};

}  // namespace huruf
