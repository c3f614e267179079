// The grown-ups' corner's keeping side, tapped as a grown-up taps it: the tab there and back,
// the switch on (written) and off (deleted), a child added, chosen by its picture, removed
// only at a second tap; the app hears none of it. And the children's pictures at the start
// when more than one is kept: a tap on one chooses that child.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/learning/record_format.h"
#include "test_host.h"

namespace huruf::test {
namespace {

// A button `b` over the whole 1280 x 800 stage, on the menu's scene.
const std::string kPack = packDocument(nlohmann::ordered_json::parse(R"({
    "RootClip": {"frames": 2, "scenes": [{"name": "Intro", "frames": 1}, {"name": "Scene 1", "frames": 1}],
                 "layers": [[{"symbol": "Btn", "name": "b", "frames": [1, 2]}]]},
    "Btn": {"kind": "button", "up": [{"shape": "rect", "x": 0, "y": 0, "width": 1280, "height": 800, "fill": "#FF0000"}]}})"));

// A store held in memory whose bytes the tests read and fill directly; an empty optional means
// that nothing is kept.
struct MemoryStore : RecordStore {
    std::optional<std::string> bytes;
    std::optional<std::string> read(std::string&) override { return bytes; }
    bool write(std::string_view b, std::string&) override {
        bytes = std::string(b);
        return true;
    }
    void erase() override { bytes.reset(); }
    std::string setAside() override { return "aside"; }
    bool exportFile(std::string_view, std::string& where) override {
        where = "here";
        return true;
    }
    // The taker is called before this returns, with whatever is kept at that moment, or with an
    // empty optional when nothing is.
    void askImport(ImportTaker take) override { take(bytes, {}); }
};

struct Side : TestHost {
    // The page is opened directly, without the card and the hold. A store handed in stays the
    // caller's and has to outlive the host; null stands for a run without one.
    explicit Side(RecordStore* store) : TestHost(kPack, true, true, store) {
        host->runtime().root().showFrame(1, "Scene 1");
        host->corner().openPage();
    }
    GrownUpCorner& corner() { return host->corner(); }
    void tapIn(const StageBox& box) { tap(box.x + box.width / 2, box.y + box.height / 2); }
    // Asked for anew at each use, so that the boxes are those left by the tap before.
    KeepingLayout layout() { return corner().keepingLayout(); }
    std::size_t children() { return host->learner().children().size(); }
};

bool drawsText(const Overlay& overlay, const std::string& text) {
    for (const OverlayPart& part : overlay.parts)
        if (part.text == text) return true;
    return false;
}

TEST(KeepingSide, EachTapDoesWhatItSays) {
    const struct {
        const char* what;
        bool store;
        std::function<void(Side&)> steps;
        std::function<void(Side&, MemoryStore&)> expect;
    } rows[] = {
        {"the tab shows the keeping side, and the map again", true,
         [](Side& s) { s.tapIn(s.corner().tabBox()); },
         [](Side& s, MemoryStore&) {
             EXPECT_EQ(s.corner().side(), GrownUpCorner::Side::Keeping);
             EXPECT_TRUE(drawsText(s.host->frame().overlay, "Keep my child's progress on this device"));
             s.tapIn(s.corner().tabBox());
             EXPECT_EQ(s.corner().side(), GrownUpCorner::Side::Map);
         }},
        {"the switch turns keeping on, which writes the record", true,
         [](Side& s) {
             s.corner().showSide(GrownUpCorner::Side::Keeping);
             s.tapIn(s.layout().toggle);
         },
         [](Side& s, MemoryStore& store) {
             EXPECT_TRUE(s.host->keeper().keeping());
             // ASSERT leaves this lambda when nothing was written, as the next line reads the
             // bytes; decoding them shows that they form a valid record and not just some text.
             ASSERT_TRUE(store.bytes);
             EXPECT_TRUE(learning::decodeRecord(*store.bytes).ok());
         }},
        {"the switch again turns it off, which deletes it", true,
         [](Side& s) {
             s.corner().showSide(GrownUpCorner::Side::Keeping);
             s.tapIn(s.layout().toggle);
             s.tapIn(s.layout().toggle);
         },
         [](Side& s, MemoryStore& store) {
             EXPECT_FALSE(s.host->keeper().keeping());
             // The store's erase empties the optional, so this tells a deletion from a record
             // merely rewritten with nothing in it.
             EXPECT_FALSE(store.bytes);
             EXPECT_TRUE(drawsText(s.host->frame().overlay, "What was kept on this device has been deleted."));
         }},
        {"add a child: the new one is chosen; a picture chooses its child", true,
         [](Side& s) {
             s.corner().showSide(GrownUpCorner::Side::Keeping);
             s.tapIn(s.layout().add);
         },
         [](Side& s, MemoryStore&) {
             EXPECT_EQ(s.children(), 2u);
             EXPECT_EQ(s.host->learner().currentChild(), 1u);
             EXPECT_EQ(s.host->learner().children()[1].picture, 1) << "a picture no other child has";
             s.tapIn(s.layout().children[0]);
             EXPECT_EQ(s.host->learner().currentChild(), 0u);
         }},
        {"four children: the add button is gone", true,
         [](Side& s) {
             s.corner().showSide(GrownUpCorner::Side::Keeping);
             // From the one child of the start three taps reach four; the last two taps must add
             // no more.
             for (int i = 0; i < 5; ++i) s.tapIn(s.layout().add);
         },
         [](Side& s, MemoryStore&) { EXPECT_EQ(s.children(), 4u); }},
        {"remove takes a second tap; a tap elsewhere between undoes the first", true,
         [](Side& s) {
             s.corner().showSide(GrownUpCorner::Side::Keeping);
             s.tapIn(s.layout().add);
             s.tapIn(s.layout().remove);
         },
         [](Side& s, MemoryStore&) {
             EXPECT_EQ(s.children(), 2u);
             EXPECT_TRUE(drawsText(s.host->frame().overlay, "Tap again to remove"));
             // The remove box was already tapped once. This tap elsewhere takes that back, so the
             // next tap on remove is a first one again and leaves 2 children; the one after it
             // brings them to 1.
             s.tap(5, 790);
             s.tapIn(s.layout().remove);
             EXPECT_EQ(s.children(), 2u);
             s.tapIn(s.layout().remove);
             EXPECT_EQ(s.children(), 1u);
         }},
        {"without a store the switch keeps nothing and says so", false,
         [](Side& s) {
             s.corner().showSide(GrownUpCorner::Side::Keeping);
             s.tapIn(s.layout().toggle);
         },
         [](Side& s, MemoryStore&) {
             EXPECT_FALSE(s.host->keeper().keeping());
             EXPECT_TRUE(drawsText(s.host->frame().overlay, "This run keeps nothing on the device"));
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The store is declared before the host that writes to it and so outlives it. A row
        // without a store still hands this empty one to expect, whose signature has to take one.
        MemoryStore store;
        Side s(row.store ? &store : nullptr);
        row.steps(s);
        row.expect(s, store);
        // Read after expect, so the taps made there are covered as well.
        for (const std::string& line : s.take()) EXPECT_NE(line, "click") << "the app heard a tap";
    }
}

TEST(ChildChooser, MoreThanOneChildKeptTheirPicturesComeFirstAndATapChooses) {
    // One child is the case with nothing to choose; three show the pictures and leave one to pick
    // that is not the child at 0.
    for (const std::size_t kept : {1u, 3u}) {
        SCOPED_TRACE(kept);
        std::vector<learning::ChildRecord> children(kept);
        for (std::size_t i = 0; i < kept; ++i) children[i].picture = int(i);
        MemoryStore store;
        // The record has to be in the store before the host is made: nothing below asks for it to
        // be loaded, yet the pictures are expected at once.
        store.bytes = learning::encodeRecord(children);
        TestHost app(kPack, true, true, &store);
        app.host->runtime().root().showFrame(1, "Scene 1");
        EXPECT_EQ(app.host->chooser().showing(), kept > 1);
        EXPECT_EQ(app.host->paused(), kept > 1) << "the app waits under the pictures";
        if (kept == 1) continue;
        EXPECT_EQ(app.host->frame().overlay.bounds, (StageBox{0, 0, 1280, 800}));
        app.tap(5, 5);  // between the pictures: nothing
        EXPECT_TRUE(app.host->chooser().showing());
        // Pictures are numbered from 0, so box 2 is the third child's, and currentChild must then
        // be 2.
        const StageBox third = app.host->chooser().pictureBox(2);
        EXPECT_GE(third.width, 200) << "big enough for a small finger";
        app.tap(third.x + third.width / 2, third.y + third.height / 2);
        EXPECT_FALSE(app.host->chooser().showing());
        EXPECT_FALSE(app.host->paused());
        EXPECT_EQ(app.host->learner().currentChild(), 2u);
        // Taking the lines empties the log, so the click looked for after the next tap cannot be
        // one left from choosing the child.
        for (const std::string& line : app.take()) EXPECT_NE(line, "click");
        app.tap(640, 400);
        EXPECT_EQ(app.take().back(), "click") << "the app has the stage again";
    }
}

}  // namespace
}  // namespace huruf::test
