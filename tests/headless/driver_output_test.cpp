// The headless driver's output lines: state, object and tree views, paths, error lines.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/runtime/clip.h"
#include "platform/runtime/display_object.h"
#include "platform/runtime/runtime.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;

// A root with two scenes; on its frames: a button, a text field, a clip holding a clip, an
// invisible clip holding a button, and a second instance of `Box`.
const std::string kDriverPack = packText(R"(
    "RootClip": {"frames": 5, "scenes": [{"name": "Intro", "frames": 2}, {"name": "Menu", "frames": 3}],
        "labels": {"menu": 3},
        "sounds": [{"frame": 1, "sound": "hello"}],
        "layers": [
            [{"symbol": "Btn", "name": "play", "x": 10, "y": 20}],
            [{"symbol": "Title", "name": "title", "x": 5.5, "y": 6}],
            [{"symbol": "Box", "name": "box", "x": 100, "y": 100, "alpha": 0.5},
             {"symbol": "Box", "x": 150, "y": 100}],
            [{"symbol": "Box", "name": "hidden", "visible": false}]]},
    "Box": {"frames": 2, "labels": {"open": 2}, "layers": [
        [{"shape": "rect", "x": 0, "y": 0, "width": 30, "height": 30, "fill": "#FF0000"}],
        [{"symbol": "Btn", "name": "inner"}]]},
    "Btn": {"kind": "button", "up": [{"shape": "rect", "x": 0, "y": 0, "width": 20, "height": 20, "fill": "#000000"}]},
    "Title": {"kind": "text", "width": 100, "height": 20, "text": "hello", "size": 12, "color": "#000000", "align": "left"})",
                                         R"("hello": {"tone": {"hz": 440, "seconds": 0.5}})");

// The root's fields that the state line shows.
class RootFields : public ClipBehaviour {
public:
    // Acts on frame 1 only. The click handler later shows frame 2, and without the check that
    // would add a second bitmap.
    void frameAction(Clip& self, int frame) override {
        if (frame != 1) return;
        // Holds the root still, so later ticks move the clock but not its frame; only the click on
        // play does that.
        self.stop();
        // Two by three pixels of four bytes each make 24 bytes.
        auto bitmap = self.runtime().createBitmap({2, 3, std::vector<std::uint8_t>(2 * 3 * 4, 255)});
        bitmap->setName("pic");
        bitmap->setX(7);
        // Added after the pack's own children, so it lies on top: the sixth child and the last one
        // in the tree. Name and position are set first because the move empties the pointer.
        self.addChild(std::move(bitmap));
        Clip* root = &self;
        self.at("play").bind(EventType::Click, "aa", [root](Event&) {
            root->showFrame(2);
            // The cast relies on the pack declaring this child with kind text. Setting markup
            // changes both views of the field: html keeps the tags and the entity, text becomes
            // "Salaam & hi".
            static_cast<TextField*>(root->child("title"))->setHtmlText("<b>Salaam</b> &amp; hi");
        });
    }
    // No value means the class lacks the field, which the state line prints as null; ReadyAdOk
    // takes this way.
    std::optional<std::int32_t> field(std::string_view name) const override {
        if (name == "X") return 7;
        if (name == "FirstStart") return 1;
        return std::nullopt;
    }
};

// The app names the fields the state line reports; a field the root's class lacks is null.
BehaviourRegistry driverRegistry() {
    BehaviourRegistry r;
    r.add("RootClip", [] { return std::make_unique<RootFields>(); });
    // The order given here is the order of the keys in the state line, between interstitial and
    // sounds.
    r.reportFields({"ReadyAdOk", "FirstStart", "X"});
    // Keeps every Box on frame 1, so the expected object lines do not depend on how many ticks
    // have passed.
    addLambdas(r, "Box", {{1, [](Clip& self) { self.stop(); }}});
    return r;
}

// Checks the leading word and parses what follows it and one space: for "state {...}" parsing
// begins at the seventh character. The ordered JSON type keeps the keys as printed, which the
// order checks need.
Json parsed(const std::string& line, const std::string& word) {
    EXPECT_EQ(line.rfind(word + " ", 0), 0u) << line;
    return Json::parse(line.substr(word.size() + 1));
}

TEST(HeadlessOutput, StateLineHasItsKeysInOrder) {
    const RunResult r = runHeadless(kDriverPack, "state\nclick play\nwait 0.25\nstate\n", {}, driverRegistry());
    ASSERT_EQ(r.status, 0);
    // Picks out the two answers; the run prints other lines too, such as the start of the sound.
    const Lines states = r.linesStartingWith("state ");
    ASSERT_EQ(states.size(), 2u);
    const Json first = parsed(states[0], "state");
    std::vector<std::string> keys;
    for (const auto& [key, value] : first.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"tick", "ms", "scene", "frame", "global", "playing", "banner",
                                              "interstitial", "ReadyAdOk", "FirstStart", "X", "sounds"}));
    // Taken before any tick: the root's first frame has already run, so it is stopped, its fields
    // are readable and the sound of frame 1 is playing.
    EXPECT_EQ(first, Json::parse(R"({"tick": 0, "ms": 0, "scene": "Intro", "frame": 1, "global": 1, "playing": false,
        "banner": "absent", "interstitial": "absent", "ReadyAdOk": null, "FirstStart": 1, "X": 7, "sounds": ["hello"]})"));
    // The quarter second adds 250 ms and two ticks. Frame 2 comes from the click, as the root is
    // stopped, and the half-second tone is still sounding.
    EXPECT_EQ(parsed(states[1], "state"),
              Json::parse(R"({"tick": 2, "ms": 250, "scene": "Intro", "frame": 2, "global": 2, "playing": false,
        "banner": "absent", "interstitial": "absent", "ReadyAdOk": null, "FirstStart": 1, "X": 7, "sounds": ["hello"]})"));
}

TEST(HeadlessOutput, ObjectLinesByKind) {
    struct Case {
        const char* command;
        const char* expected;
    };
    // A label is null here because no clip has reached its labelled frame: 3 for the root, 2 for a
    // Box. An alpha of 0.5 appears as the fourth colour number. Shapes are not objects, so the
    // tree of box lists the button but not the rectangle below it, and buttons and texts have an
    // empty list of children.
    const Case cases[] = {
        {"get", R"(object {"name":null,"symbol":"RootClip","kind":"clip","visible":true,"x":0,"y":0,
            "color":[1,1,1,1,0,0,0,0],"frame":1,"frames":5,"playing":false,"label":null})"},
        {"get play", R"(object {"name":"play","symbol":"Btn","kind":"button","visible":true,"x":10,"y":20,
            "color":[1,1,1,1,0,0,0,0]})"},
        {"get title", R"(object {"name":"title","symbol":"Title","kind":"text","visible":true,"x":5.5,"y":6,
            "color":[1,1,1,1,0,0,0,0],"text":"hello","html":null})"},
        {"get box", R"(object {"name":"box","symbol":"Box","kind":"clip","visible":true,"x":100,"y":100,
            "color":[1,1,1,0.5,0,0,0,0],"frame":1,"frames":2,"playing":false,"label":null})"},
        {"get hidden", R"(object {"name":"hidden","symbol":"Box","kind":"clip","visible":false,"x":0,"y":0,
            "color":[1,1,1,1,0,0,0,0],"frame":1,"frames":2,"playing":false,"label":null})"},
        {"get pic", R"(object {"name":"pic","symbol":null,"kind":"bitmap","visible":true,"x":7,"y":0,
            "color":[1,1,1,1,0,0,0,0],"width":2,"height":3})"},
        {"click play\nget title", R"(object {"name":"title","symbol":"Title","kind":"text","visible":true,"x":5.5,"y":6,
            "color":[1,1,1,1,0,0,0,0],"text":"Salaam & hi","html":"<b>Salaam</b> &amp; hi"})"},
        {"tree box", R"(tree {"name":"box","symbol":"Box","kind":"clip","visible":true,"x":100,"y":100,
            "color":[1,1,1,0.5,0,0,0,0],"frame":1,"frames":2,"playing":false,"label":null,"children":[
            {"name":"inner","symbol":"Btn","kind":"button","visible":true,"x":0,"y":0,"color":[1,1,1,1,0,0,0,0],"children":[]}]})"},
        {"tree title", R"(tree {"name":"title","symbol":"Title","kind":"text","visible":true,"x":5.5,"y":6,
            "color":[1,1,1,1,0,0,0,0],"text":"hello","html":null,"children":[]})"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.command);
        const RunResult r = runHeadless(kDriverPack, row.command, {}, driverRegistry());
        // Stops before the last line is taken, as a failed run may have printed none.
        ASSERT_EQ(r.status, 0);
        // The answer is the last line, after the sound that starts with the root's first frame.
        const std::string& line = r.lines.back();
        // The row's first word, object or tree, is also the word the output line must begin with.
        const std::string word = std::string(row.expected).substr(0, std::string(row.expected).find(' '));
        const Json got = parsed(line, word);
        const Json want = Json::parse(std::string(row.expected).substr(word.size() + 1));
        // Numbers compare by value, so a row may say 1 where the driver prints 1.0.
        EXPECT_EQ(got, want) << line;
        std::vector<std::string> gotKeys, wantKeys;
        for (const auto& [key, value] : got.items()) gotKeys.push_back(key);
        for (const auto& [key, value] : want.items()) wantKeys.push_back(key);
        // The keys are compared as a list of their own, so a failure shows which one is missing or
        // out of place.
        EXPECT_EQ(gotKeys, wantKeys);
    }
}

TEST(HeadlessOutput, TreeOfTheRootListsChildrenBottomFirst) {
    const RunResult r = runHeadless(kDriverPack, "tree", {}, driverRegistry());
    const Json tree = parsed(r.lines.back(), "tree");
    std::vector<std::string> names;
    for (const Json& child : tree["children"]) names.push_back(child["name"].is_null() ? "-" : child["name"].get<std::string>());
    // Layers come in the order of the pack, the bottom one first, and the bitmap added at run time
    // follows them. The dash is the second Box, which has no name.
    EXPECT_EQ(names, (std::vector<std::string>{"play", "title", "box", "-", "hidden", "pic"}));
    // JSON indices start at 0, so child 2 here is what a path calls #3.
    EXPECT_EQ(tree["children"][2]["children"][0]["name"], "inner");
}

TEST(HeadlessOutput, PathSteps) {
    struct Case {
        const char* path;
        const char* found;  // the object's name, "(root)", "(unnamed Box)", or "" for an error line
    };
    // A number counts children from 1 in the order of the tree, so #0 and #7 both miss with six
    // children. A symbol step takes the first match: @Box gives box, not the unnamed or the hidden
    // one. An empty path is the root, but an empty step inside a path, as in "box//inner" or
    // "box/", finds nothing. Being invisible does not hide an object from get.
    const Case cases[] = {
        {"", "(root)"},
        {".", "(root)"},
        {"box/inner", "inner"},
        {"#1", "play"},
        {"#4", "(unnamed Box)"},
        {"#6", "pic"},
        {"#3/#1", "inner"},
        {"@Box", "box"},
        {"@Title", "title"},
        {"@Box/inner", "inner"},
        {"hidden/inner", "inner"},
        {"#0", ""},
        {"#7", ""},
        {"#x", ""},
        {"#", ""},
        {"@Nope", ""},
        {"nope", ""},
        {"box/nope", ""},
        {"play/inner", ""},  // a button has no children
        {"box//inner", ""},
        {"box/", ""},
        {"/box", ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.path);
        const RunResult r = runHeadless(kDriverPack, std::string("get ") + row.path, {}, driverRegistry());
        const std::string& line = r.lines.back();
        if (!*row.found) {
            // The path comes back exactly as it was written, and the error alone turns the status
            // to 1.
            EXPECT_EQ(line, std::string("error no object at ") + row.path);
            EXPECT_EQ(r.status, 1);
            continue;
        }
        EXPECT_EQ(r.status, 0);
        const Json o = parsed(line, "object");
        // The root and the second Box both have a null name, so the symbol tells them apart.
        const std::string name = o["name"].is_null()
                                     ? (o["symbol"] == "RootClip" ? "(root)" : "(unnamed " + o["symbol"].get<std::string>() + ")")
                                     : o["name"].get<std::string>();
        EXPECT_EQ(name, row.found);
    }
}

TEST(HeadlessOutput, ErrorLinesAndTheRestOfTheScriptRuns) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Bad values are quoted as they were read: a missing number gives empty quotes, and "clickat
    // 5" leaves a space where the second coordinate would be. For wait, "nan" is refused along
    // with negative numbers. Input aimed at an object needs it visible together with its parents,
    // so hidden/inner is refused here although get finds it.
    const Case cases[] = {
        {"jump 3", R"(error unknown command "jump")"},
        {"tick x", R"(error bad frame count "x")"},
        {"tick -1", R"(error bad frame count "-1")"},
        {"tick 1.5", R"(error bad frame count "1.5")"},
        {"wait", R"(error bad seconds "")"},
        {"wait soon", R"(error bad seconds "soon")"},
        {"wait -1", R"(error bad seconds "-1")"},
        {"wait nan", R"(error bad seconds "nan")"},
        {"settle x", R"(error bad seconds "x")"},
        {"clickat 5", R"(error bad coordinates "5 ")"},
        {"down a b", R"(error bad coordinates "a b")"},
        {"key", "error key needs a name"},
        {"click nope", "error no object at nope"},
        {"press box/nope", "error no object at box/nope"},
        {"get nope", "error no object at nope"},
        {"tree nope", "error no object at nope"},
        {"click hidden", "error not visible hidden"},
        {"click hidden/inner", "error not visible hidden/inner"},
        {"release hidden/inner", "error not visible hidden/inner"},
        {"ads dismiss", "error ads dismiss: no interstitial is showing"},
        {"ads handover", "error ads handover: no banner is waiting"},
        {"ads complete-load", "error ads complete-load: no load is held"},
        {"ads loads maybe", "error ads loads: expected ok, fail or hold"},
        {"ads show-fails yes", "error ads show-fails: expected on or off"},
        {"ads explode", R"(error unknown ads command "explode")"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.line);
        // The tick and the state after the bad line show that the script goes on.
        const RunResult r = runHeadless(kDriverPack, std::string(row.line) + "\ntick\nstate\n", {}, driverRegistry());
        EXPECT_EQ(r.status, 1);
        // The sound of the first frame, the error and the state; a plain tick prints nothing.
        ASSERT_EQ(r.lines.size(), 3u);
        EXPECT_EQ(r.lines[0], "sound start hello");
        EXPECT_EQ(r.lines[1], row.error);
        // Exactly one tick has passed, so the refused command, even a tick or a wait, moved no
        // time.
        EXPECT_EQ(r.lastState("tick"), "1");
    }
}

}  // namespace
}  // namespace huruf::test

namespace huruf::test {
namespace {

// A line shows what the app asked for in the order it was written: control characters and
// bidirectional controls are escapes, other text stays as it is.
TEST(HeadlessOutput, LinesEscapeControlsAndBidirectionalControls) {
    // The addresses hold the real characters, while the expected lines hold a backslash and
    // lower-case hex digits. The escape character arrives percent-encoded as %1B, but U+0085 is
    // escaped. The row with U+200D, U+2065 and U+2070 holds characters near the escaped ranges
    // that must stay as they are: U+200D comes just before U+200E, and U+2065 just before U+2066.
    // The last row ends inside a UTF-8 sequence, whose two bytes must pass through unchanged.
    const struct {
        const char* url;
        const char* line;
    } rows[] = {
        {"http:///etc/passwd", "open-refused http:///etc/passwd"},
        {"https://example.org/\u202Egpj.exe", "open-refused https://example.org/\\u202egpj.exe"},
        {"https://example.org/\u202A\u202B\u202C\u202D", "open-refused https://example.org/\\u202a\\u202b\\u202c\\u202d"},
        {"https://example.org/\u2066\u2067\u2068\u2069", "open-refused https://example.org/\\u2066\\u2067\\u2068\\u2069"},
        {"https://example.org/\u200E\u200F\u061C", "open-refused https://example.org/\\u200e\\u200f\\u061c"},
        {"https://example.org/\u0085\x1b[2J", "open-refused https://example.org/\\u0085%1B[2J"},
        {"https://example.org/\u0627\u200D\u2070\u2065", "open-refused https://example.org/\u0627\u200D\u2070\u2065"},
        {"https://example.org/\xE2\x80", "open-refused https://example.org/\xE2\x80"},
    };
    ScriptSession s(kDriverPack, driverRegistry());
    // Takes away the lines of the start, so each later call returns only what its own row wrote.
    s.takeLines();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        s.runtime().openInBrowser(row.url);
        EXPECT_EQ(s.takeLines(), Lines{row.line});
    }
    // Log lines get the same escapes as addresses, here with the control as the very first
    // character of the text.
    s.runtime().log().write("\u202Ereversed");
    EXPECT_EQ(s.takeLines(), Lines{"log \\u202ereversed"});
}

}  // namespace
}  // namespace huruf::test
