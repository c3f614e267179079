// Every load-time check refuses its pack with the file, the JSON pointer and the problem.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "platform/content/content_loader.h"
#include "ogg_files.h"
#include "test_files.h"

namespace huruf {
namespace {

// Builds small content packs as JSON text, each wrong in one chosen way, and loads them through
// loadContentPackFromText to see how the loader refuses them. The helpers wrap a fragment in an
// otherwise valid pack, so that the fragment decides the outcome; checkCases pairs each text with
// the pointer and problem it must give, and the single test walks that table. A few rows expect no
// error and mark where a limit or rule still allows the pack. Files that a pack names come from an
// in-memory map, so no row depends on the disk. The stage text is a bare JSON member: callers
// supply the commas and braces around it.
const std::string kStage = R"("stage": {"width": 100, "height": 80, "fps": 24, "background": "#FFFFFF"})";

// A pack with a tone "beep", an image "logo" and the given symbols.
std::string pack(const std::string& symbols) {
    // The argument is the inside of the "symbols" object, without its braces, so a case can
    // declare several symbols separated by commas. The tone needs no file, but the image names
    // "logo.png", which the test puts among the files of each case; without it, cases about
    // symbols could be refused for the missing image instead.
    return R"({"format": 1, )" + kStage + R"(,
      "sounds": {"beep": {"tone": {"hz": 440, "seconds": 0.1}}},
      "images": {"logo": {"file": "logo.png"}},
      "symbols": {)" + symbols + "}}";
}

// A pack whose only sound is `sound`.
std::string packWithSound(const std::string& sound) {
    // The argument is the whole JSON value of the sound, braces included, and its id is "s", so
    // expected pointers begin with "/sounds/s". The empty RootClip counts as a valid clip, since a
    // missing kind means a clip and "RootClip" is the default root; that leaves the sound as the
    // one thing to refuse.
    return R"({"format": 1, )" + kStage + R"(, "sounds": {"s": )" + sound + R"(}, "symbols": {"RootClip": {}}})";
}

// A pack whose only image is `image`.
std::string packWithImage(const std::string& image) {
    // Works as packWithSound does, with the id "i", so expected pointers begin with "/images/i".
    // No symbol uses the image, which shows that image files are checked even when nothing places
    // them.
    return R"({"format": 1, )" + kStage + R"(, "images": {"i": )" + image + R"(}, "symbols": {"RootClip": {}}})";
}

// A pack whose top level has `members` besides the symbols.
std::string packWithTop(const std::string& members) { return "{" + members + R"(, "symbols": {"RootClip": {}}})"; }

// RootClip places S0, S0 places S1, ... down to S<depth - 1>.
std::string placementChain(int depth) {
    // RootClip places S0 whatever the depth, so depth must be at least 1: with 0 no S0 would be
    // declared, and the pack would be refused for a missing symbol rather than for its nesting.
    std::string symbols = R"("RootClip": {"layers": [[{"symbol": "S0"}]]})";
    // Declares S0 to S<depth - 1> side by side in the one "symbols" object. The JSON itself
    // therefore stays shallow however long the chain is, and the limit on placements is tested
    // apart from the limit on JSON nesting, which has the same message.
    for (int i = 0; i < depth; ++i) {
        // The last symbol gets no layers, which ends the chain on a symbol that exists. With depth
        // 2, S0 receives a layer placing S1, and S1 stays empty because 1 + 1 < 2 is false.
        std::string inner = i + 1 < depth ? R"("layers": [[{"symbol": "S)" + std::to_string(i + 1) + R"("}]])" : "";
        // The leading comma is always right here because RootClip already stands first in the
        // text.
        symbols += R"(, "S)" + std::to_string(i) + R"(": {)" + inner + "}";
    }
    // A depth of n gives n placements, counting RootClip's own. At 64 the last one is S62 placing
    // S63 and the pack loads; at 65, S63 places S64, and that placement is the one refused, hence
    // the expected pointer "/symbols/S63/layers/0/0".
    return pack(symbols);
}

// The JSON pointer to the array that lies `depth` levels below the outermost one, when each array
// is the first element of the one around it. The outermost array has no "/0" at all, so in a run
// of opening brackets the 65th has 64 of them: deepPointer(64) names the first array past the
// limit. Depth 0 would give an empty string, whereas the loader's errors write the whole document
// as "/".
std::string deepPointer(int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += "/0";
    return out;
}

// One row of the table. Rows are filled by position, so the order of these fields is the order of
// the values in checkCases, and moving a field means changing the rows too.
struct CheckCase {
    const char* name;
    // Kept as raw text rather than a parsed document, because some rows are not valid JSON, and a
    // duplicate key has to reach the loader as written.
    std::string json;
    // Compared exactly. A missing key is reported at the object that lacks it, for example
    // "/symbols/B" for a button without "up", while an unknown key is reported at the key itself,
    // as in "/stage/depth". Inside a key, "~" is written "~0" and "/" is written "~1", so the key
    // "a/b~" becomes "/a~1b~0".
    std::string pointer;
    // An empty problem means that the pack must load; the pointer is then not looked at.
    std::string problem;
    // File contents by path, the path written just as the pack's "file" value has it. The default
    // lets rows that need no file of their own leave the field out.
    std::map<std::string, std::string> files = {};
};

// Prepares the damaged or unusual sound and image files first, then returns the table that uses
// them. Each WAV variant changes only what its row is about and leaves the other parameters at
// their defaults, so that a different check does not refuse the file first.
std::vector<CheckCase> checkCases() {
    test::WavParams floatWav;
    // In a WAV header, format code 3 means floating-point samples. The row expects the complaint
    // that the file is not PCM.
    floatWav.format = 3;
    // Float samples are normally 32 bits wide, a width the loader refuses too, since it takes 8 or
    // 16. The expected message is about PCM, so the row also fixes that the format is checked
    // before the width.
    floatWav.bits = 32;
    test::WavParams wideWav;
    // Only the width changes here, so the refusal has to name the 24 bits and not the format.
    wideWav.bits = 24;
    test::WavParams manyChannels;
    // Six channels, where 1 or 2 are accepted; the format and sample width keep their defaults.
    manyChannels.channels = 6;
    test::WavParams shortWav;
    // Zero bytes are enough, since the row depends on how many there are and not on what they
    // hold.
    shortWav.data = std::string(100, '\0');
    // The cut comes after the header is written, so the header still describes the uncut file.
    // With 100 bytes of sample data in it, 60 bytes cannot hold them all: at least 40 bytes are
    // lost wherever the header ends.
    std::string truncatedWav = test::makeWav(shortWav).substr(0, 60);
    // A valid mono stream at 8000 Hz that several rows cut, extend or give a false length through
    // its last page. Ten hours at that rate claim 10 * 3600 * 8000 = 288,000,000 frames. As 16-bit
    // mono that is about 549 MiB, under the limit of 1024 MiB, so the row is refused only if the
    // loader counts the size after conversion for playback.
    const std::string vorbis = test::makeOgg(1, 8000, 800);
    std::string corruptPng = test::makePng(4, 4);
    // A PNG has 8 bytes of signature, 4 of length, 4 of chunk type and 4 of width before the
    // height, so byte 20 is the height's highest byte. Flipping 0x40 turns the height 4 into
    // 1,073,741,828. The row still expects the checksum error and not the one about side lengths,
    // so damage is reported before the size is judged.
    corruptPng[20] = static_cast<char>(corruptPng[20] ^ 0x40);  // inside IHDR: its checksum no longer matches

    // Many rows sit right at a limit, such as height 16385 against 16384. The stereo Vorbis row
    // guards the size arithmetic: at 4 bytes a frame, 2^62 + 22050 frames come to 2^64 + 88200
    // bytes, which in 64 bits wraps to 88200 and would pass as a tiny sound. The RIFF row gives
    // its string the length 12 explicitly, because a plain literal would stop at the first NUL.
    return {
        // The document itself.
        {"not JSON", "hello", "/", "not JSON: line 1, column 1: invalid literal; last read: 'h'"},
        {"truncated", R"({"format": 1, "stage": {"width": 1)", "/stage",
         "not JSON: line 1, column 34: unexpected end of input; expected '}'"},
        {"trailing text", R"({} {})", "/", "not JSON: line 1, column 4: unexpected '{'; expected end of input"},
        {"duplicate key", R"({"format": 1, "format": 1})", "/format", "duplicate key \"format\""},
        {"deep nesting", std::string(100000, '['), deepPointer(64), "nesting is deeper than 64"},
        {"not an object", "[]", "/", "expected an object"},

        // Top level and stage.
        {"unknown top-level key", packWithTop(R"("format": 1, )" + kStage + R"(, "colour": 1)"), "/colour",
         "unknown key \"colour\""},
        {"pointer escapes ~ and /", packWithTop(R"("format": 1, )" + kStage + R"(, "a/b~": 1)"), "/a~1b~0",
         "unknown key \"a/b~\""},
        {"missing format", packWithTop(kStage), "/", "missing key \"format\""},
        {"format 2", packWithTop(R"("format": 2, )" + kStage), "/format", "format must be 1"},
        {"missing stage", packWithTop(R"("format": 1)"), "/", "missing key \"stage\""},
        {"unknown stage key",
         packWithTop(R"("format": 1, "stage": {"width": 1, "height": 1, "fps": 1, "background": "#000000", "depth": 3})"),
         "/stage/depth", "unknown key \"depth\""},
        {"stage width zero",
         packWithTop(R"("format": 1, "stage": {"width": 0, "height": 1, "fps": 1, "background": "#000000"})"),
         "/stage/width", "expected a whole number 1..16384"},
        {"stage height too large",
         packWithTop(R"("format": 1, "stage": {"width": 1, "height": 16385, "fps": 1, "background": "#000000"})"),
         "/stage/height", "expected a whole number 1..16384"},
        {"stage width fractional",
         packWithTop(R"("format": 1, "stage": {"width": 12.5, "height": 1, "fps": 1, "background": "#000000"})"),
         "/stage/width", "expected a whole number 1..16384"},
        {"stage width a string",
         packWithTop(R"("format": 1, "stage": {"width": "wide", "height": 1, "fps": 1, "background": "#000000"})"),
         "/stage/width", "expected a whole number 1..16384"},
        {"fps too high",
         packWithTop(R"("format": 1, "stage": {"width": 1, "height": 1, "fps": 241, "background": "#000000"})"),
         "/stage/fps", "expected a whole number 1..240"},
        {"short colour",
         packWithTop(R"("format": 1, "stage": {"width": 1, "height": 1, "fps": 1, "background": "#FFF"})"),
         "/stage/background", "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {"colour not hex",
         packWithTop(R"("format": 1, "stage": {"width": 1, "height": 1, "fps": 1, "background": "#GG0000"})"),
         "/stage/background", "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},

        // Root.
        {"root missing by name", packWithTop(R"("format": 1, )" + kStage + R"(, "root": "Main")"), "/root",
         "root symbol \"Main\" does not exist"},
        {"default root missing", pack(R"("Other": {})"), "/symbols", "root symbol \"RootClip\" does not exist"},
        {"root not a clip", pack(R"("RootClip": {"kind": "button", "up": []})"), "/symbols/RootClip",
         "root symbol \"RootClip\" is not a clip"},

        // Symbols.
        {"unknown kind", pack(R"("RootClip": {"kind": "sprite"})"), "/symbols/RootClip/kind",
         "unknown kind \"sprite\"; expected clip, button or text"},
        {"unknown clip key", pack(R"("RootClip": {"frame": 3})"), "/symbols/RootClip/frame", "unknown key \"frame\""},
        {"clip frames zero", pack(R"("RootClip": {"frames": 0})"), "/symbols/RootClip/frames",
         "expected a whole number 1..100000"},
        {"missing symbol", pack(R"("RootClip": {"layers": [[{"symbol": "Foo"}]]})"),
         "/symbols/RootClip/layers/0/0/symbol", "symbol \"Foo\" does not exist"},
        {"symbol contains itself", pack(R"("RootClip": {"layers": [[{"symbol": "A"}]]}, "A": {"layers": [[{"symbol": "A"}]]})"),
         "/symbols/A/layers/0/0/symbol", "symbol \"A\" contains itself"},
        {"symbol contains itself through others",
         pack(R"("RootClip": {"layers": [[{"symbol": "A"}]]},
                 "A": {"layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 1, "height": 1, "fill": "#000000"}, {"symbol": "B"}]]},
                 "B": {"layers": [[], [{"symbol": "C"}]]},
                 "C": {"layers": [[{"symbol": "A"}]]})"),
         "/symbols/C/layers/0/0/symbol", "symbol \"A\" contains itself through \"B\", \"C\""},
        {"placement chain of 64", placementChain(64), "", ""},
        {"placement chain of 65", placementChain(65), "/symbols/S63/layers/0/0", "nesting is deeper than 64"},
        {"span outside frames", pack(R"("RootClip": {"frames": 196, "layers": [[{"symbol": "A", "frames": [190, 200]}]]}, "A": {})"),
         "/symbols/RootClip/layers/0/0/frames", "span [190, 200] lies outside frames 1..196"},
        {"span before frame 1", pack(R"("RootClip": {"frames": 5, "layers": [[{"symbol": "A", "frames": [0, 2]}]]}, "A": {})"),
         "/symbols/RootClip/layers/0/0/frames", "span [0, 2] lies outside frames 1..5"},
        {"span reversed", pack(R"("RootClip": {"frames": 5, "layers": [[{"symbol": "A", "frames": [4, 2]}]]}, "A": {})"),
         "/symbols/RootClip/layers/0/0/frames", "span [4, 2] ends before it starts"},
        {"span not a pair", pack(R"("RootClip": {"frames": 5, "layers": [[{"symbol": "A", "frames": [4]}]]}, "A": {})"),
         "/symbols/RootClip/layers/0/0/frames", "expected [from, to], two whole numbers"},
        {"shape span outside frames",
         pack(R"("RootClip": {"frames": 3, "layers": [[{"shape": "rect", "frames": [1, 4], "x": 0, "y": 0, "width": 1, "height": 1, "fill": "#000000"}]]})"),
         "/symbols/RootClip/layers/0/0/frames", "span [1, 4] lies outside frames 1..3"},
        {"scene counts short", pack(R"("RootClip": {"frames": 10, "scenes": [{"name": "a", "frames": 4}, {"name": "b", "frames": 5}]})"),
         "/symbols/RootClip/scenes", "scene frames add up to 9, not 10"},
        {"scene count zero", pack(R"("RootClip": {"frames": 1, "scenes": [{"name": "a", "frames": 0}]})"),
         "/symbols/RootClip/scenes/0/frames", "expected a whole number 1..100000"},
        {"scene names repeat", pack(R"("RootClip": {"frames": 2, "scenes": [{"name": "a", "frames": 1}, {"name": "a", "frames": 1}]})"),
         "/symbols/RootClip/scenes/1/name", "scene \"a\" is already declared"},
        {"scene without name", pack(R"("RootClip": {"frames": 2, "scenes": [{"frames": 2}]})"),
         "/symbols/RootClip/scenes/0", "missing key \"name\""},
        {"label out of range", pack(R"("RootClip": {"frames": 3, "labels": {"end": 4}})"),
         "/symbols/RootClip/labels/end", "frame 4 lies outside frames 1..3"},
        {"sound frame out of range", pack(R"("RootClip": {"frames": 3, "sounds": [{"frame": 9, "sound": "beep"}]})"),
         "/symbols/RootClip/sounds/0/frame", "frame 9 lies outside frames 1..3"},
        {"missing sound", pack(R"("RootClip": {"sounds": [{"frame": 1, "sound": "boom"}]})"),
         "/symbols/RootClip/sounds/0/sound", "sound \"boom\" does not exist"},
        {"instance names overlap",
         pack(R"("RootClip": {"frames": 9, "layers": [[{"symbol": "A", "name": "a", "frames": [1, 5]}],
                                                     [{"symbol": "A", "name": "b"}, {"symbol": "A", "name": "a", "frames": [5, 9]}]]}, "A": {})"),
         "/symbols/RootClip/layers/1/1/name", "instance name \"a\" is also used by /symbols/RootClip/layers/0/0 on overlapping frames"},
        {"instance names on separate frames",
         pack(R"("RootClip": {"frames": 9, "layers": [[{"symbol": "A", "name": "a", "frames": [1, 4]}, {"symbol": "A", "name": "a", "frames": [5, 9]}]]}, "A": {})"),
         "", ""},
        {"alpha above 1", pack(R"("RootClip": {"layers": [[{"symbol": "A", "alpha": 1.5}]]}, "A": {})"),
         "/symbols/RootClip/layers/0/0/alpha", "expected a number 0..1"},
        {"visible not a boolean", pack(R"("RootClip": {"layers": [[{"symbol": "A", "visible": "yes"}]]}, "A": {})"),
         "/symbols/RootClip/layers/0/0/visible", "expected true or false"},
        {"unknown placement key", pack(R"("RootClip": {"layers": [[{"symbol": "A", "rotation": 90}]]}, "A": {})"),
         "/symbols/RootClip/layers/0/0/rotation", "unknown key \"rotation\""},
        {"tween alpha out of range", pack(R"("RootClip": {"layers": [[{"symbol": "A", "tween": {"alpha": [0, 2]}}]]}, "A": {})"),
         "/symbols/RootClip/layers/0/0/tween/alpha", "expected two numbers 0..1"},
        {"tween value not a pair", pack(R"("RootClip": {"layers": [[{"symbol": "A", "tween": {"x": 3}}]]}, "A": {})"),
         "/symbols/RootClip/layers/0/0/tween/x", "expected [a, b], two numbers"},
        {"layer not a list", pack(R"("RootClip": {"layers": [{}]})"), "/symbols/RootClip/layers/0", "expected a list"},
        {"item both kinds", pack(R"("RootClip": {"layers": [[{"symbol": "A", "shape": "rect"}]]}, "A": {})"),
         "/symbols/RootClip/layers/0/0", "an item has \"symbol\" or \"shape\", not both"},
        {"item of neither kind", pack(R"("RootClip": {"layers": [[{"x": 1}]]})"), "/symbols/RootClip/layers/0/0",
         "missing key \"symbol\" or \"shape\""},

        // Shapes.
        {"unknown shape", pack(R"("RootClip": {"layers": [[{"shape": "star"}]]})"),
         "/symbols/RootClip/layers/0/0/shape", "unknown shape \"star\"; expected rect, ellipse, polygon, text or image"},
        {"key of another shape", pack(R"("RootClip": {"layers": [[{"shape": "ellipse", "x": 0, "y": 0, "width": 1, "height": 1, "fill": "#000000", "radius": 2}]]})"),
         "/symbols/RootClip/layers/0/0/radius", "unknown key \"radius\""},
        {"shape missing fill", pack(R"("RootClip": {"layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 1, "height": 1}]]})"),
         "/symbols/RootClip/layers/0/0", "missing key \"fill\""},
        {"negative width", pack(R"("RootClip": {"layers": [[{"shape": "rect", "x": 0, "y": 0, "width": -1, "height": 1, "fill": "#000000"}]]})"),
         "/symbols/RootClip/layers/0/0/width", "expected a number 0 or more"},
        {"polygon of two points", pack(R"("RootClip": {"layers": [[{"shape": "polygon", "points": [[0, 0], [1, 1]], "fill": "#000000"}]]})"),
         "/symbols/RootClip/layers/0/0/points", "a polygon needs at least 3 points"},
        {"polygon point not a pair", pack(R"("RootClip": {"layers": [[{"shape": "polygon", "points": [[0, 0], [1, 1], [2]], "fill": "#000000"}]]})"),
         "/symbols/RootClip/layers/0/0/points/2", "expected [a, b], two numbers"},
        {"text align unknown", pack(R"("RootClip": {"layers": [[{"shape": "text", "x": 0, "y": 0, "width": 9, "height": 9, "text": "t", "size": 12, "color": "#000000", "align": "middle"}]]})"),
         "/symbols/RootClip/layers/0/0/align", "unknown align \"middle\"; expected left, center or right"},
        {"text size zero", pack(R"("RootClip": {"layers": [[{"shape": "text", "x": 0, "y": 0, "width": 9, "height": 9, "text": "t", "size": 0, "color": "#000000", "align": "left"}]]})"),
         "/symbols/RootClip/layers/0/0/size", "expected a number above 0"},
        {"missing image", pack(R"("RootClip": {"layers": [[{"shape": "image", "image": "photo", "x": 0, "y": 0, "width": 1, "height": 1}]]})"),
         "/symbols/RootClip/layers/0/0/image", "image \"photo\" does not exist"},

        // Buttons and text fields.
        {"button without up", pack(R"("RootClip": {}, "B": {"kind": "button"})"), "/symbols/B", "missing key \"up\""},
        {"button shape with frames", pack(R"("RootClip": {}, "B": {"kind": "button", "up": [{"shape": "rect", "frames": [1, 1], "x": 0, "y": 0, "width": 1, "height": 1, "fill": "#000000"}]})"),
         "/symbols/B/up/0/frames", "a button's shape has no frames"},
        {"button with layers", pack(R"("RootClip": {}, "B": {"kind": "button", "up": [], "layers": []})"),
         "/symbols/B/layers", "unknown key \"layers\""},
        {"text field missing size", pack(R"("RootClip": {}, "T": {"kind": "text", "width": 9, "height": 9, "text": "", "color": "#000000", "align": "left"})"),
         "/symbols/T", "missing key \"size\""},

        // Sounds.
        {"sound with file and tone", packWithSound(R"({"file": "a.wav", "tone": {"hz": 1, "seconds": 1}})"), "/sounds/s",
         "a sound has \"file\" or \"tone\", not both"},
        {"sound with neither", packWithSound(R"({})"), "/sounds/s", "missing key \"file\" or \"tone\""},
        {"tone hz zero", packWithSound(R"({"tone": {"hz": 0, "seconds": 1}})"), "/sounds/s/tone/hz",
         "expected a number 1..20000"},
        {"tone too long", packWithSound(R"({"tone": {"hz": 440, "seconds": 61}})"), "/sounds/s/tone/seconds",
         "expected a number above 0 and at most 60"},
        {"tone of no time", packWithSound(R"({"tone": {"hz": 440, "seconds": 0}})"), "/sounds/s/tone/seconds",
         "expected a number above 0"},
        {"sound file missing", packWithSound(R"({"file": "sounds/x.wav"})"), "/sounds/s/file",
         "file \"sounds/x.wav\" is missing"},
        {"absolute path", packWithSound(R"({"file": "/etc/passwd"})"), "/sounds/s/file",
         "path is absolute; it must be relative to the pack's folder"},
        {"path with ..", packWithSound(R"({"file": "sounds/../../secret.wav"})"), "/sounds/s/file",
         "path leaves the pack's folder"},
        {"path with backslash", packWithSound(R"({"file": "sounds\\x.wav"})"), "/sounds/s/file",
         "path contains a backslash; use \"/\""},
        {"path with NUL", packWithSound(R"({"file": "x.wav\u0000.png"})"), "/sounds/s/file",
         "path contains a NUL character"},
        {"not a WAV file", packWithSound(R"({"file": "a.wav"})"), "/sounds/s/file",
         "file \"a.wav\" is not a WAV, Ogg Vorbis or Ogg Opus file", {{"a.wav", "just text"}}},
        {"RIFF but not WAVE", packWithSound(R"({"file": "a.wav"})"), "/sounds/s/file",
         "file \"a.wav\" is not a WAV file", {{"a.wav", std::string("RIFF\x04\0\0\0AVI ", 12)}}},
        {"Ogg that is not Vorbis", packWithSound(R"({"file": "a.ogg"})"), "/sounds/s/file",
         "file \"a.ogg\" is not an Ogg Vorbis file", {{"a.ogg", "OggS" + std::string(200, '\x01')}}},
        {"Vorbis cut after its first page", packWithSound(R"({"file": "a.ogg"})"), "/sounds/s/file",
         "file \"a.ogg\" is not an Ogg Vorbis file", {{"a.ogg", vorbis.substr(0, 60)}}},
        {"two Vorbis streams one after the other", packWithSound(R"({"file": "a.ogg"})"), "/sounds/s/file",
         "file \"a.ogg\" is an Ogg file with more than one stream",
         {{"a.ogg", vorbis + test::makeOgg(1, 8000, 800, 2)}}},
        {"Vorbis whose last page has a negative length", packWithSound(R"({"file": "a.ogg"})"), "/sounds/s/file",
         "file \"a.ogg\" is an Ogg Vorbis file without a length", {{"a.ogg", test::withLastGranule(vorbis, -5)}}},
        // Lengths that no sound card could play: counting them must not wrap around.
        {"stereo Vorbis whose last page claims 2^62 + 22050 frames", packWithSound(R"({"file": "a.ogg"})"),
         "/sounds/s/file", "the pack's sounds take more than 1024 MiB once decoded",
         {{"a.ogg", test::withLastGranule(test::makeOgg(2, 22050, 4000), (std::int64_t(1) << 62) + 22050)}}},
        {"Vorbis whose last page claims the longest length", packWithSound(R"({"file": "a.ogg"})"), "/sounds/s/file",
         "the pack's sounds take more than 1024 MiB once decoded",
         {{"a.ogg", test::withLastGranule(vorbis, std::numeric_limits<std::int64_t>::max())}}},
        {"ten hours of Vorbis at 8 kHz: 3.2 GB once converted for playback", packWithSound(R"({"file": "a.ogg"})"),
         "/sounds/s/file", "the pack's sounds take more than 1024 MiB once decoded",
         {{"a.ogg", test::withLastGranule(vorbis, 10ll * 3600 * 8000)}}},
        {"Vorbis with bytes after its last page", packWithSound(R"({"file": "a.ogg"})"), "", "",
         {{"a.ogg", vorbis + "OggS and then not a page"}}},
        {"Vorbis of three channels", packWithSound(R"({"file": "a.ogg"})"), "/sounds/s/file",
         "file \"a.ogg\" has 3 channels; expected 1 or 2", {{"a.ogg", test::makeOgg(3, 8000, 100)}}},
        {"float WAV", packWithSound(R"({"file": "a.wav"})"), "/sounds/s/file", "file \"a.wav\" is not a PCM WAV file",
         {{"a.wav", test::makeWav(floatWav)}}},
        {"24-bit WAV", packWithSound(R"({"file": "a.wav"})"), "/sounds/s/file",
         "file \"a.wav\" has 24-bit samples; expected 8 or 16", {{"a.wav", test::makeWav(wideWav)}}},
        {"six-channel WAV", packWithSound(R"({"file": "a.wav"})"), "/sounds/s/file",
         "file \"a.wav\" has 6 channels; expected 1 or 2", {{"a.wav", test::makeWav(manyChannels)}}},
        {"truncated WAV", packWithSound(R"({"file": "a.wav"})"), "/sounds/s/file", "file \"a.wav\" is a truncated WAV file",
         {{"a.wav", truncatedWav}}},

        // Images.
        {"image not PNG or JPEG", packWithImage(R"({"file": "i.gif"})"), "/images/i/file",
         "file \"i.gif\" is neither a PNG nor a JPEG image", {{"i.gif", "GIF89a...."}}},
        {"corrupt PNG header", packWithImage(R"({"file": "i.png"})"), "/images/i/file",
         "file \"i.png\" has a corrupt PNG header: IHDR: CRC error", {{"i.png", corruptPng}}},
        {"huge PNG", packWithImage(R"({"file": "i.png"})"), "/images/i/file",
         "file \"i.png\" is 20000 x 1 pixels; each side must be 1..16384", {{"i.png", test::makePng(20000, 1)}}},
        {"truncated JPEG", packWithImage(R"({"file": "i.jpg"})"), "/images/i/file",
         "file \"i.jpg\" has a corrupt JPEG header: JPEG datastream contains no image",
         {{"i.jpg", test::makeJpeg(8, 8).substr(0, 20)}}},
        {"unknown image key", packWithImage(R"({"file": "i.png", "scale": 2})"), "/images/i/scale",
         "unknown key \"scale\""},
    };
}

// Loads each row's pack and compares every part of the error. The checks inside the loop are
// non-fatal, so one wrong row does not hide the rows after it.
TEST(ContentChecks, EachCheckNamesFilePointerAndProblem) {
    // The table is a temporary that lives until the loop ends, so the references into it stay
    // valid for the whole body.
    for (const CheckCase& c : checkCases()) {
        // All rows fail on the same few lines, so the row's name in the trace is what tells them
        // apart. The trace lasts for one pass of the loop.
        SCOPED_TRACE(c.name);
        // Supplies the image that pack() declares. It is given to the other packs as well, where
        // no row refers to it.
        std::map<std::string, std::string> files = {{"logo.png", test::makePng(2, 2)}};
        // Insert does not replace a key that is already there, so a row listing its own "logo.png"
        // would still be read with this 2 x 2 image. Rows about images therefore use other names.
        files.insert(c.files.begin(), c.files.end());
        PackFileReader reader = test::memoryReader(files);
        // Rows that must load are handled apart, such as the chain of exactly 64 placements or an
        // instance name used again on frames 5 to 9 after 1 to 4.
        if (c.problem.empty()) {
            EXPECT_NO_THROW(loadContentPackFromText(c.json, "packs/demo/content.json", reader));
            // Without this the row would go on to the part that expects a refusal and be reported
            // as a failure for loading.
            continue;
        }
        // A plain try block instead of EXPECT_THROW, because the error's contents are examined and
        // not just its type. An exception of another type is not caught here: it leaves the test
        // body, and the remaining rows do not run.
        try {
            // The path only labels the document, whose text is passed in directly; it comes back
            // in the error. The returned pack is dropped, since a row that reaches the next line
            // has already gone wrong.
            loadContentPackFromText(c.json, "packs/demo/content.json", reader);
            // Reached only when the load did not throw. It records the failure and lets the loop
            // carry on with the next row.
            ADD_FAILURE() << "the pack loaded";
        } catch (const ContentError& e) {
            // The file named is the pack's document even when the fault lies in a sound or image;
            // the faulty file's own path then appears in the problem, as in file "a.wav" is a
            // truncated WAV file.
            EXPECT_EQ(e.file(), "packs/demo/content.json");
            EXPECT_EQ(e.pointer(), c.pointer);
            // The wording is compared in full, so changing a message in the loader means changing
            // its rows here, including those that quote spans, sums or symbol chains, such as
            // "scene frames add up to 9, not 10" for scenes of 4 and 5 frames.
            EXPECT_EQ(e.problem(), c.problem);
            // Fixes how what() joins the three parts, for example "content error:
            // packs/demo/content.json: /symbols/S63/layers/0/0: nesting is deeper than 64". An
            // error about the whole document has "/" in the pointer's place, so that part is not
            // left blank.
            EXPECT_EQ(std::string(e.what()), "content error: packs/demo/content.json: " + c.pointer + ": " + c.problem);
        }
    }
}

}  // namespace
}  // namespace huruf
