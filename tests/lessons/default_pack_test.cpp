// The default pack's lessons against the logic's tables, and a learner's way through them.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/content/content_pack.h"
#include "lesson_session.h"
#include "lessons/narration_clip.h"
#include "lessons/scene_jump_button.h"
#include "lessons/tap_item_clip.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

// Whether this build could make voices (espeak-ng and opusenc were found); without them the
// default pack speaks in tones.
constexpr bool kPackHasVoices = HURUF_PACK_HAS_VOICES;

// Instance name -> symbol of the named placements of `symbol` on `frame`.
std::map<std::string, std::string> instancesOn(const Symbol& symbol, int frame) {
    // The map is keyed by instance name, so if two placements share a name on the frame, the later
    // item replaces the earlier.
    std::map<std::string, std::string> found;
    for (const Item& item : symbol.items)
        if (item.placement() && item.placement()->name && item.frames().covers(frame))
            found[*item.placement()->name] = item.placement()->symbol->name;
    return found;
}

TEST(DefaultPack, EveryLessonHoldsItsNarrationToggleAndItemsUnderTheirOwnNames) {
    const auto pack = defaultPack();
    const Symbol& root = pack->rootSymbol();
    std::map<std::string, int> endFrames;
    for (const NarrationRow& row : narrationRows()) endFrames[std::string(row.symbol)] = row.endFrame;
    std::map<std::string, const TapItemRow*> items;
    // The map keeps the addresses of the rows and is read throughout the scene loop, so the rows
    // must outlive this loop.
    for (const TapItemRow& row : tapItemRows()) items[std::string(row.symbol)] = &row;

    std::set<std::string> narrations, itemClasses;
    for (int k = 3; k <= 52; ++k) {
        SCOPED_TRACE("Scene " + std::to_string(k));
        // Each scene has two frames and scene 3 starts at 97, so its second frame is 98; scene 4
        // has 100 and scene 52 has 196.
        const int second = 98 + 2 * (k - 3);
        // This map cannot be const, because looking up a name with [] adds it when it is missing.
        // The comparison of the two frames therefore comes first, and a page without m01 then
        // stops at the ASSERT on its end frame.
        auto on = instancesOn(root, second);
        EXPECT_EQ(instancesOn(root, second - 1), on) << "both frames hold the same instances";
        ASSERT_TRUE(endFrames.count(on["m01"])) << on["m01"];
        const Symbol& narration = *pack->symbol(on["m01"]);
        // The clip must run on past its end frame, not stop on it.
        EXPECT_GT(narration.frames, endFrames[on["m01"]]);
        EXPECT_FALSE(narration.sounds.empty());
        // Speech, then silence: every sound of the narration ends by the end frame, never past it.
        for (const FrameSound& cue : narration.sounds) {
            const SoundAsset& sound = pack->sounds.at(cue.sound);
            // The length in seconds is turned into frames. At 12 frames a second, a 10 s sound
            // that starts on frame 2 ends at 2 + 120 = 122.
            EXPECT_LE(cue.frame + sound.seconds * pack->stage.fps, endFrames[on["m01"]]) << cue.sound;
            if (kPackHasVoices) {
                EXPECT_EQ(sound.encoding, SoundEncoding::Opus) << cue.sound;
            }
        }
        narrations.insert(on["m01"]);
        EXPECT_EQ(on["x1"], "Symbol11_2659");
        int count = 0;
        for (const auto& [name, symbol] : on) {
            // The narration, the toggle and other placements that are not tap items are passed
            // over and not counted.
            if (!items.count(symbol)) continue;
            ++count;
            itemClasses.insert(symbol);
            EXPECT_EQ(name, items[symbol]->instance) << symbol;
            const auto target = instancesOn(*pack->symbol(symbol), 1);
            ASSERT_TRUE(target.count("a")) << symbol;
            // The table says how the item is touched, and the symbol placed as "a" has to be of
            // the matching kind.
            const SymbolKind kind = items[symbol]->target == TouchTarget::Button ? SymbolKind::Button : SymbolKind::Clip;
            EXPECT_EQ(pack->symbol(target.at("a"))->kind, kind) << symbol;
            for (const FrameSound& cue : pack->symbol(symbol)->sounds) {
                if (kPackHasVoices) {
                    EXPECT_EQ(pack->sounds.at(cue.sound).encoding, SoundEncoding::Opus) << symbol;
                }
            }
        }
        EXPECT_GE(count, 2);
    }
    // The sets hold different classes, so 50 means that no two of the 50 scenes share a narration.
    // With at least two items a scene there are 100 placements or more for 41 item classes, so
    // items do recur.
    EXPECT_EQ(narrations.size(), 50u);
    EXPECT_EQ(itemClasses.size(), 41u);

    // Every jump button stands on an index page or a lesson page.
    std::set<std::string> placed;
    // Frame 93 is where the index opens, so placements that end before it do not count.
    for (const Item& item : root.items)
        if (item.placement() && item.frames().to >= 93) placed.insert(item.placement()->symbol->name);
    for (const SceneJumpRow& row : sceneJumpRows()) EXPECT_TRUE(placed.count(std::string(row.symbol))) << row.symbol;
}

TEST(DefaultPack, ALearnerOpensALessonFromTheIndexAndFindsTheWayHome) {
    LessonSession s(defaultPack(), appRegistry());
    s.toMenu();
    s.run("click a004\ntick");
    EXPECT_EQ(s.state()["global"], 93);
    EXPECT_EQ(s.state()["banner"], "shown");

    s.run("click @Symbol17copy35_2435/a\ntick");
    EXPECT_EQ(s.state()["global"], 98);
    EXPECT_EQ(s.state()["banner"], "hidden");
    EXPECT_EQ(s.get("m01")["symbol"], "a01copy33_4124");
    EXPECT_EQ(s.state()["sounds"], nlohmann::json::array({"narration01"}));

    // Its narration speaks almost to its end frame 255, which switches x1 to replay.
    s.run("tick 48");
    EXPECT_EQ(s.state()["sounds"], nlohmann::json::array({"narration01"}));
    // With the 48 ticks before, this makes 252, which takes the narration from frame 2 to 254, one
    // short of its end frame.
    s.run("tick 204");
    EXPECT_EQ(s.get("m01")["frame"], 254);
    EXPECT_TRUE(s.state()["sounds"].empty());
    EXPECT_EQ(s.get("x1")["frame"], 1);
    s.run("tick 1");
    EXPECT_EQ(s.get("x1")["frame"], 2);

    // The toggle's b starts the narration again, and its a must put it back on frame 1 and silence
    // it midway.
    s.run("click x1/b\ntick 30\nclick x1/a");
    EXPECT_EQ(s.get("m01")["frame"], 1);
    EXPECT_TRUE(s.state()["sounds"].empty());
    // The narration is set going again so that the tap on the item has something to interrupt.
    // Taking the lines here empties the log, and the check below sees the tap alone.
    s.run("click x1/b\ntick 10");
    s.takeLines();
    s.run("click a02/a");
    // The order matters: what is playing is stopped before the item's own sound starts.
    EXPECT_EQ(s.takeLines("sound "), (Lines{"sound stop-all 1", "sound stop-all 0", "sound start item02"}));

    // The jump is made from within a lesson. Frame 100 is the second frame of scene 4, and its
    // narration is a new clip on frame 2, not the old one carried on.
    s.run("click @Symbol17copy36_2437/a\ntick");
    EXPECT_EQ(s.state()["global"], 100);
    EXPECT_EQ(s.get("m01")["symbol"], "a01copy47_4681");
    EXPECT_EQ(s.get("m01")["frame"], 2);

    s.run("click @Symbol17copy43_2484/a");
    EXPECT_EQ(s.state()["global"], 64);
    EXPECT_EQ(s.state()["banner"], "hidden");
}

}  // namespace
}  // namespace huruf::test
