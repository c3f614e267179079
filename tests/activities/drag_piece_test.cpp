// The draggable piece on a small inline pack: the hand pointer, the offset kept from the
// press, no bounds, a release elsewhere not ending the drag, and a piece placed again back
// at its drawn place.

#include <gtest/gtest.h>

#include "activity_pack.h"
#include "platform/headless/object_path.h"
#include "support/script_session.h"

namespace huruf::test {
namespace {

// The holder stands at (100, 100) scaled 2, its piece `a` (a 40 x 40 box) at (10, 20) in
// it, so the piece covers the stage from (120, 140) to (200, 220). A box `cover` lies above
// the holder at stage (400, 400).
std::string dragPack() {
    return activityPack(R"("Symbol10copy59_2296": {"layers": [[{"symbol": "Box", "name": "a", "x": 10, "y": 20}]]})",
                        R"({"symbol": "Symbol10copy59_2296", "name": "holder", "frames": [1, 1], "x": 100, "y": 100,
                            "scaleX": 2, "scaleY": 2},
                           {"symbol": "Box", "name": "cover", "frames": [1, 1], "x": 400, "y": 400})");
}

struct Drag : ScriptSession {
    Drag() : ScriptSession(dragPack(), activityRegistry()) {}
    std::pair<double, double> piece() {
        const auto j = get("holder/a");
        return {j["x"].get<double>(), j["y"].get<double>()};
    }
};

using Place = std::pair<double, double>;

TEST(DragPiece, ThePieceFollowsThePointerWithTheOffsetOfThePress) {
    Drag d;
    EXPECT_TRUE(findByPath(d.root(), "holder/a")->handCursor());
    // Pressed 10 stage pixels right and 20 down of its corner: 5 and 10 in the holder.
    d.run("down 130 160\nmove 230 260");
    EXPECT_EQ(d.piece(), Place(60, 70));
    // No bounds: partly off the stage's left and top edges.
    d.run("move 0 0");
    EXPECT_EQ(d.piece(), Place(-55, -60));
    d.run("up 0 0\nmove 300 300");
    EXPECT_EQ(d.piece(), Place(-55, -60));
}

TEST(DragPiece, OnlyAReleaseOnThePieceEndsTheDrag) {
    Drag d;
    // Released over the cover, the piece under it: the drag goes on.
    d.run("down 130 160\nup 410 410\nmove 500 500");
    EXPECT_EQ(d.piece(), Place(195, 190));
    // Released on the piece, it stays there.
    d.run("up 500 500\nmove 600 300");
    EXPECT_EQ(d.piece(), Place(195, 190));
    // A press beside the piece starts nothing.
    d.run("down 10 10\nmove 300 10\nup 300 10");
    EXPECT_EQ(d.piece(), Place(195, 190));
}

TEST(DragPiece, PlacedAgainThePieceIsBackAtItsDrawnPlace) {
    Drag d;
    d.run("down 130 160\nmove 230 260\nup 230 260");
    d.root().showFrame(2);
    d.root().showFrame(1);
    EXPECT_EQ(d.piece(), Place(10, 20));
    // The new piece drags afresh, the old drag gone with its instance.
    d.run("move 700 500");
    EXPECT_EQ(d.piece(), Place(10, 20));
    d.run("down 125 145\nmove 135 155");
    EXPECT_EQ(d.piece(), Place(15, 25));
}

}  // namespace
}  // namespace huruf::test
