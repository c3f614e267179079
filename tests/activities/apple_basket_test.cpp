// The apple basket on a small inline pack: dragged apples that land in it sparkle once each,
// the last one in raises the star once, and apples dropped outside, still held over it or
// missing from the screen change nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activity_pack.h"
#include "support/script_session.h"

namespace huruf::test {
namespace {

// The basket stands at (300, 300); its body (200 x 100, the basket scaled 5 x 2.5 over a
// 40 x 40 box) covers the stage from (300, 300) to (500, 400). Its effects play "beep"
// (landed) and "chime" (all in) on their frame 2. Apple k (a 40 x 40 piece) stands with its
// centre at (70 + 100 k, 70).
std::string basketPack(int apples) {
    std::string placements = R"({"symbol": "DragBasket", "name": "basket", "frames": [1, 1], "x": 300, "y": 300})";
    for (int k = 0; k < apples; ++k)
        placements += R"(, {"symbol": "Symbol10copy59_2296", "name": "apple)" + std::to_string(k + 1) +
                      R"(", "frames": [1, 1], "x": )" + std::to_string(50 + 100 * k) + R"(, "y": 50})";
    return activityPack(R"("Symbol10copy59_2296": {"layers": [[{"symbol": "Box", "name": "a"}]]},
        "Landed": {"frames": 4, "sounds": [{"frame": 2, "sound": "beep"}], "layers": [[{"symbol": "Box", "frames": [2, 4]}]]},
        "AllIn": {"frames": 6, "sounds": [{"frame": 2, "sound": "chime"}], "layers": [[{"symbol": "Box", "frames": [2, 6]}]]},
        "DragBasket": {"frames": 2, "layers": [[{"symbol": "Box", "name": "body", "scaleX": 5, "scaleY": 2.5}],
            [{"symbol": "Landed", "name": "landed"}, {"symbol": "AllIn", "name": "allIn"}]]})",
                        placements);
}

// One step of play: a script, then the sounds of the next 15 frames (long past both effects'
// ends, so an effect that looped would sound again).
struct Step {
    std::string script;
    std::vector<std::string> sounds;
};

struct Play {
    std::string name;
    int apples;
    std::vector<Step> steps;
};

const std::vector<std::string> kNone;
const std::vector<std::string> kLanded = {"sound start beep"};
const std::vector<std::string> kLastIn = {"sound start beep", "sound start chime"};

// Drags the piece whose centre is at (x, y) so its centre is at (tx, ty) and lets go there.
std::string drop(int x, int y, int tx, int ty) {
    return "down " + std::to_string(x) + " " + std::to_string(y) + "\nmove " + std::to_string(tx) + " " +
           std::to_string(ty) + "\nup " + std::to_string(tx) + " " + std::to_string(ty);
}

TEST(AppleBasket, LandingsSparkleOnceEachAndTheLastOneInRaisesTheStarOnce) {
    const std::vector<Play> plays = {
        {"three apples in, one after another", 3,
         {{drop(70, 70, 400, 350), kLanded}, {drop(170, 70, 320, 310), kLanded}, {drop(270, 70, 490, 390), kLastIn}}},
        {"dropped beside the basket, then on its edge outside", 3,
         {{drop(70, 70, 600, 350), kNone}, {drop(170, 70, 400, 299), kNone}, {drop(600, 350, 600, 500), kNone}}},
        {"held over the basket counts only once let go", 3,
         {{"down 70 70\nmove 400 350", kNone}, {"up 400 350", kLanded}}},
        {"taken out and put back lands again; the star only once", 3,
         {{drop(70, 70, 400, 350), kLanded}, {drop(400, 350, 700, 500), kNone}, {drop(700, 500, 420, 360), kLanded},
          {drop(170, 70, 350, 330), kLanded}, {drop(270, 70, 450, 380), kLastIn},
          {drop(450, 380, 700, 100), kNone}, {drop(700, 100, 450, 380), kLanded}}},
        {"two apples on the screen: the second is the last", 2,
         {{drop(70, 70, 400, 350), kLanded}, {drop(170, 70, 420, 350), kLastIn}}},
        {"no apples: the basket only idles", 0, {{"tick 1", kNone}}},
    };
    for (const Play& play : plays) {
        SCOPED_TRACE(play.name);
        ScriptSession s(basketPack(play.apples), activityRegistry());
        s.tick(15);
        EXPECT_EQ(s.takeLines("sound "), kNone) << "the basket is silent when placed";
        for (const Step& step : play.steps) {
            SCOPED_TRACE(step.script);
            s.run(step.script);
            s.tick(15);
            EXPECT_EQ(s.takeLines("sound "), step.sounds);
        }
        EXPECT_EQ(s.get("basket/landed")["frame"].get<int>(), 1);
        EXPECT_FALSE(s.get("basket/landed")["playing"].get<bool>()) << "the sparkle rests when done";
        EXPECT_EQ(s.get("basket/allIn")["frame"].get<int>(), 1);
    }
}

}  // namespace
}  // namespace huruf::test
