// Pointer input: keyed bindings, the innermost target under the pointer, bubbling,
// stopping, dragging, and handlers whose own button is discarded by their go-to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/clip.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

// One member of a pack's symbols object, with no comma after it, so a test puts it last, behind
// text that ends in a comma. The box covers 0..20 in both directions from wherever the button is
// placed.
constexpr const char* kButton =
    R"("Btn": {"kind": "button", "up": [{"shape": "rect", "x": 0, "y": 0, "width": 20, "height": 20, "fill": "#000000"}]})";

// Gives "root" for an object without a name and for null alike, so a caller that must tell a miss
// from the root checks for null first.
std::string nameOf(const DisplayObject* o) { return o && o->name() ? *o->name() : "root"; }

// A binding is identified by its event type and key, so binding the same pair again replaces the
// handler. The start and the 7 ticks run frame actions 1, 2, 3, 1, 2, 3, 1, 2: eight bindings of
// each key, yet one click logs each of them once.
TEST(RuntimeBindings, BindingAgainKeepsOneAndUnbindRemovesByKey) {
    // The root loops over three frames, each binding `aa` on the button again.
    const std::string pack = packText(std::string(R"("RootClip": {"frames": 3, "layers": [[{"symbol": "Btn", "name": "b"}]]},)") + kButton);
    BehaviourRegistry registry;
    std::map<int, LambdaBehaviour::Action> root;
    for (int f = 1; f <= 3; ++f)
        root[f] = [](Clip& self) {
            // Capturing the root by reference holds because it outlives its button and the whole
            // script.
            self.at("b").bind(EventType::Click, "aa", [&self](Event&) { say(self, "aa"); });
            self.at("b").bind(EventType::Click, "ab", [&self](Event&) {
                // A missing instance skips its step; the handler goes on.
                self.at("missing").showFrame(2).at("deeper").bind(EventType::Click, "x", {});
                // Reached only if the calls chained on the missing instance return normally, so
                // each "log ab" line also shows that the chain did no harm.
                say(self, "ab");
            });
            // The script stops the root before it unbinds: entering any of the three frames binds
            // `aa` again, which would undo the unbinding.
            bindKeySteps(self, {{"unbind", [](Clip& r) { r.at("b").unbind(EventType::Click, "aa"); }},
                                {"stop", [](Clip& r) { r.stop(); }}});
        };
    addLambdas(registry, "RootClip", root);
    // The first click logs aa and ab, the second only ab. The second unbind names a key that is
    // already gone and changes nothing, so the third click logs ab again and the status stays 0.
    const RunResult r = runHeadless(pack, "tick 7\nkey stop\nclick b\nkey unbind\nclick b\nkey unbind\nclick b\n", {}, registry);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.lines, (Lines{"log aa", "log ab", "log ab", "log ab"}));
}

// parent (at 50,40, scale 2) draws a 40 x 30 box: stage 50..130 x 40..100.
// child (in parent at 10,5, scale 0.5) draws 20 x 20: stage 70..90 x 50..70.
// dot (in child at 2,2) draws 4 x 4: stage 72..76 x 52..56.
// ghost (invisible, in parent at 25,5) draws 20 x 20: stage 100..140 x 50..90.
const std::string kNestedPack = packText(R"(
    "RootClip": {"frames": 1, "layers": [[{"symbol": "Parent", "name": "parent", "x": 50, "y": 40, "scaleX": 2, "scaleY": 2}]]},
    "Parent": {"frames": 1, "layers": [
        [{"shape": "rect", "x": 0, "y": 0, "width": 40, "height": 30, "fill": "#00FF00"}],
        [{"symbol": "Child", "name": "child", "x": 10, "y": 5, "scaleX": 0.5, "scaleY": 0.5},
         {"symbol": "Child", "name": "ghost", "x": 25, "y": 5, "visible": false}]]},
    "Child": {"frames": 1, "layers": [
        [{"shape": "rect", "x": 0, "y": 0, "width": 20, "height": 20, "fill": "#FF0000"}],
        [{"symbol": "Dot", "name": "dot", "x": 2, "y": 2}]]},
    "Dot": {"frames": 1, "layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 4, "height": 4, "fill": "#0000FF"}]]})");

// Every clip gets click handlers that say which object runs them and what the target is;
// `stopper` (instance name and key) stops the event.
BehaviourRegistry bubblingRegistry(const std::string& stopper = "") {
    BehaviourRegistry r;
    // All binding happens in the root's frame 1 action. The objects below it have been placed by
    // then, down to the dot inside the child, so one walk from the root reaches them.
    addLambdas(r, "RootClip", {{1, [stopper](Clip& self) {
                                    std::vector<DisplayObject*> all{&self};
                                    // Walks the tree breadth first while the list grows. It goes
                                    // by index because push_back may move the vector's storage,
                                    // which would invalidate iterators.
                                    for (std::size_t i = 0; i < all.size(); ++i)
                                        if (Clip* c = all[i]->asClip())
                                            for (const auto& child : c->children()) all.push_back(child.object.get());
                                    // Binds aa before ab on each object; the expected lines rely
                                    // on handlers of one object running in that order.
                                    for (DisplayObject* o : all)
                                        for (const char* key : {"aa", "ab"})
                                            o->bind(EventType::Click, key, [o, key, stopper, &self](Event& e) {
                                                // Builds names such as "child:aa". The default empty
                                                // stopper equals none of them, so the event then
                                                // bubbles all the way to the root.
                                                const std::string me = nameOf(o) + ":" + key;
                                                say(self, me + " target=" + nameOf(e.target) + " current=" + nameOf(e.currentTarget));
                                                // Stops after the line is logged, so the stopper's
                                                // own line is the last one of the event.
                                                if (me == stopper) e.stopImmediatePropagation();
                                            });
                                }}});
    return r;
}

// Checks each point twice: directly through hitTest, and through the driver, where the logged
// lines show the path the click takes from its target up to the root.
TEST(RuntimePointer, InnermostVisibleTargetUnderThePointer) {
    struct Case {
        double x, y;
        const char* target;  // "" for nothing hit
    };
    // The points follow from the stage boxes worked out above the pack. For example, (85, 65) lies
    // in the child's 70..90 x 50..70 but past the dot's right edge at 76, and (135, 60) lies in
    // the ghost's 100..140 but past the parent's right edge at 130.
    const Case cases[] = {
        {74, 54, "dot"},       // inside the dot, the child and the parent
        {85, 65, "child"},     // inside the child's own drawing only
        {70, 50, "child"},     // the child's top left corner
        {60, 45, "parent"},    // inside only the parent's shape
        {50, 40, "parent"},    // the parent's top left corner
        {129.9, 45, "parent"}, // just inside its right edge
        {130, 45, ""},         // on its right edge: boxes take [left, right)
        {10, 10, ""},          // outside everything
        {110, 60, "parent"},   // inside the invisible ghost and the parent: the parent
        {135, 60, ""},         // inside the invisible ghost only: nothing
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.x << "," << row.y);
        ScriptSession h(kNestedPack);
        Runtime& rt = h.runtime();
        // A miss is null, which nameOf would turn into "root", so null is mapped to the empty
        // string before the names are compared.
        EXPECT_EQ(rt.hitTest(row.x, row.y) ? nameOf(rt.hitTest(row.x, row.y)) : "", row.target);

        // The same point through the driver: the handlers read the target while bubbling.
        const RunResult r = runHeadless(kNestedPack, "clickat " + std::to_string(row.x) + " " + std::to_string(row.y),
                                        {}, bubblingRegistry());
        const std::string t = row.target;
        // Stays empty when nothing is hit, so such a row expects no line at all: a click that
        // misses does not reach even the root's handlers.
        Lines expected;
        if (t == "dot") expected = {"dot", "child", "parent", "root"};
        if (t == "child") expected = {"child", "parent", "root"};
        if (t == "parent") expected = {"parent", "root"};
        // Both keys of an object run before the event moves to its parent. The target stays the
        // same on the whole way up, while the current object changes with each step.
        Lines bubbling;
        for (const std::string& who : expected)
            for (const char* key : {"aa", "ab"})
                bubbling.push_back("log " + who + ":" + key + " target=" + t + " current=" + who);
        EXPECT_EQ(r.lines, bubbling);
    }
}

TEST(RuntimePointer, StopImmediatePropagationEndsTheEventAtOnce) {
    struct Case {
        const char* stopper;
        Lines expected;
    };
    // Stopping cuts off the remaining handlers of the same object as well as those of its
    // ancestors. With "child:aa" the child's own ab is skipped; with "parent:aa" both child
    // handlers have run, but parent:ab and the root's handlers do not.
    const Case cases[] = {
        {"child:aa", {"child:aa"}},
        {"child:ab", {"child:aa", "child:ab"}},
        {"parent:aa", {"child:aa", "child:ab", "parent:aa"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.stopper);
        // Addressing by path makes the child itself the target, whatever is drawn inside it; no
        // point is tested against the dot.
        const RunResult r = runHeadless(kNestedPack, "click parent/child", {}, bubblingRegistry(row.stopper));
        Lines expected;
        // The current object's name is the part before the colon: "parent:aa" gives "parent".
        for (const std::string& who : row.expected)
            expected.push_back("log " + who + " target=child current=" + who.substr(0, who.find(':')));
        EXPECT_EQ(r.lines, expected);
    }
}

// A click follows a release only when the press was on the same object. The script's path commands
// and its pointer commands must agree on this.
TEST(RuntimePointer, PressReleaseAndClick) {
    const std::string pack =
        packText(std::string(R"("RootClip": {"frames": 1, "layers": [[{"symbol": "Btn", "name": "a"}, {"symbol": "Btn", "name": "b", "x": 50}]]},)") +
                 kButton);
    BehaviourRegistry registry;
    addLambdas(registry, "RootClip", {{1, [](Clip& self) {
                                           // The handlers capture the name and the event word by
                                           // value, as pointers to string literals, so they stay
                                           // valid after these loops end.
                                           for (const char* n : {"a", "b"})
                                               for (auto [type, what] : {std::pair{EventType::Press, "press"},
                                                                         std::pair{EventType::Release, "release"},
                                                                         std::pair{EventType::Click, "click"}})
                                                   self.at(n).bind(type, what, [&self, n, what](Event&) {
                                                       say(self, std::string(what) + " " + n);
                                                   });
                                       }}});
    struct Case {
        const char* script;
        Lines expected;
    };
    // Button a covers x 0..20 and b covers 50..70. Pressing at 5 and releasing at 55 therefore
    // gives a press on a and a release on b without a click, a release with no press before it
    // gives no click either, and x 30 falls in the gap between them.
    const Case cases[] = {
        {"click a", {"log press a", "log release a", "log click a"}},
        {"press a\nrelease a", {"log press a", "log release a", "log click a"}},
        {"press a\nrelease b", {"log press a", "log release b"}},
        {"release a", {"log release a"}},
        {"down 5 5\nup 55 5", {"log press a", "log release b"}},
        {"down 5 5\nup 6 6", {"log press a", "log release a", "log click a"}},
        {"clickat 55 5", {"log press b", "log release b", "log click b"}},
        {"clickat 30 5", {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.script);
        // Each row is a run of its own, so a button left pressed by one script cannot turn a later
        // row's release into a click.
        EXPECT_EQ(runHeadless(pack, row.script, {}, registry).lines, row.expected);
    }
}

// Motion handlers hang on the runtime's pointerMotion() and not on an object, so they need no hit
// under the pointer. One key, "follow", serves all three event types, since a binding only
// replaces another of the same type.
TEST(RuntimePointer, MotionReachesItsFollowersWhereverThePointerIsAndBeforeThePress) {
    const std::string pack =
        packText(std::string(R"("RootClip": {"frames": 1, "layers": [[{"symbol": "Btn", "name": "a"}]]},)") + kButton);
    BehaviourRegistry registry;
    addLambdas(registry, "RootClip", {{1, [](Clip& self) {
                                           for (auto [type, what] : {std::pair{EventType::PointerDown, "down"},
                                                                     std::pair{EventType::PointerMove, "move"},
                                                                     std::pair{EventType::PointerUp, "up"}})
                                               self.runtime().pointerMotion().bind(type, "follow", [&self, what](Event& e) {
                                                   say(self, std::string(what) + " " + std::to_string(int(e.stageX)) +
                                                                 "," + std::to_string(int(e.stageY)));
                                               });
                                           // Gives the press a line of its own, so the first row
                                           // can show that the pointer-down handlers run before
                                           // the press reaches the button.
                                           self.at("a").bind(EventType::Press, "press", [&self](Event&) { say(self, "press a"); });
                                       }}});
    struct Case {
        const char* script;
        Lines expected;
    };
    // The moves to (300, -40) and (301, -41) and the release at (400, 400) lie outside both the
    // button and the 200 x 200 stage, and are still reported with their exact coordinates.
    const Case cases[] = {
        {"down 5 5\nmove 300 -40\nmove 301 -41\nup 400 400",
         {"log down 5,5", "log press a", "log move 300,-40", "log move 301,-41", "log up 400,400"}},
        {"move 7 7\nmove 8 8", {"log move 7,7", "log move 8,8"}},
        // A press by object path is no pointer motion.
        {"click a", {"log press a"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.script);
        EXPECT_EQ(runHeadless(pack, row.script, {}, registry).lines, row.expected);
    }
}

// A dispatch must survive its handler discarding the button it runs on. The handler therefore
// keeps a pointer to the root, which outlives the panel, and looks up everything else again by
// name.
TEST(RuntimePointer, HandlerRunsOnAfterItsGoToDiscardsItsOwnButton) {
    // The jump button stands in a panel on frame 1 only; its handler leaves frame 1 and
    // then goes on reading the event and addressing instances that are gone.
    const std::string pack = packText(std::string(R"(
        "RootClip": {"frames": 2, "layers": [[{"symbol": "Panel", "name": "panel", "frames": [1, 1]}]]},
        "Panel": {"frames": 1, "layers": [[{"symbol": "Btn", "name": "jump"}]]},)") + kButton);
    BehaviourRegistry registry;
    addLambdas(registry, "RootClip",
               {{1,
                 [](Clip& self) {
                     // Keeps the root on frame 1, so only the handler's go-to can discard the
                     // panel.
                     self.stop();
                     Clip* root = &self;
                     self.at("panel").at("jump").bind(EventType::Press, "aa", [root](Event& e) {
                         // The go-to takes effect before it returns: frame 2's action logs "root
                         // 2" and the panel is discarded, which is why that line comes before
                         // "after jump".
                         root->showFrame(2);
                         say(*root, "after jump: target " + nameOf(e.target) + ", panel " +
                                        (root->at("panel") ? "found" : "gone"));
                         // Both lookups miss, and the call on the missing result does nothing
                         // instead of failing.
                         root->at("panel").at("jump").setVisible(false);
                         e.target->setVisible(false);  // still in memory until the dispatch ends
                     });
                 }},
                {2, [](Clip& self) { say(self, "root 2"); }}});
    // The first click loses its button during the press, and the second lands where the button
    // used to stand; neither may add a further line.
    const RunResult r = runHeadless(pack, "click panel/jump\nclickat 5 5\nget panel\nstate\n", {}, registry);
    // The failed `get panel` alone accounts for the status 1; the script still goes on to `state`
    // after it.
    EXPECT_EQ(r.status, 1);
    // Two log lines, one error and one state line.
    EXPECT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.linesStartingWith("log "), (Lines{"log root 2", "log after jump: target jump, panel gone"}));
    EXPECT_EQ(r.linesStartingWith("error "), Lines{"error no object at panel"});
    EXPECT_EQ(r.lastState("global"), "2");
}

// The distance between the pointer and the piece's origin is fixed at the press and kept in the
// parent's coordinates, so the piece does not jump to the pointer.
TEST(RuntimePointer, DragKeepsTheOffsetItStartedWith) {
    struct Case {
        const char* name;
        const char* placement;  // of `board`, which holds `piece` at (20, 20)
        const char* script;
        double x, y;  // piece's position after the script
    };
    // Unscaled, pressing at (25, 28) on a piece at (20, 20) gives the offset (5, 8), and moving to
    // (100, 120) gives (95, 112). In the board at 10 with scale 2, the press at (60, 70) is (25,
    // 30) inside it, offset (5, 10); (100, 110) becomes (45, 50), less the offset (40, 40).
    const Case cases[] = {
        {"unscaled", R"("x": 0, "y": 0)", "down 25 28\nmove 100 120", 95, 112},
        {"in a moved and scaled parent", R"("x": 10, "y": 10, "scaleX": 2, "scaleY": 2)", "down 60 70\nmove 100 110", 40,
         40},
        {"stops following at stopDrag", R"("x": 0, "y": 0)", "down 25 28\nmove 30 30\nup 30 30\nmove 150 150", 25, 22},
        {"follows without bounds", R"("x": 0, "y": 0)", "down 20 20\nmove -500 900", -500, 900},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string pack = packText(std::string(R"(
            "RootClip": {"frames": 1, "layers": [[{"symbol": "Board", "name": "board", )") + row.placement + R"(}]]},
            "Board": {"frames": 1, "layers": [[{"symbol": "Piece", "name": "piece", "x": 20, "y": 20}]]},
            "Piece": {"frames": 1, "layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 20, "height": 20, "fill": "#000000"}]]})");
        BehaviourRegistry registry;
        // The piece binds its own handlers in its frame 1 action. A script without `up` never
        // reaches stopDrag, so there the position is read while the drag is still on.
        addLambdas(registry, "Piece", {{1, [](Clip& self) {
                                            Clip* piece = &self;
                                            self.bind(EventType::Press, "aa", [piece](Event&) { piece->runtime().startDrag(*piece); });
                                            self.bind(EventType::Release, "ab", [piece](Event&) { piece->runtime().stopDrag(); });
                                        }}});
        // The appended `get` prints the piece's position in its parent's coordinates, not on the
        // stage, which is why the scaled row expects 40 and not 90.
        const RunResult r = runHeadless(pack, std::string(row.script) + "\nget board/piece\n", {}, registry);
        EXPECT_DOUBLE_EQ(std::stod(lastObject(r, "x")), row.x);
        EXPECT_DOUBLE_EQ(std::stod(lastObject(r, "y")), row.y);
    }
}

}  // namespace
}  // namespace huruf::test
