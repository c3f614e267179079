// A practice round on the default pack, driven as a script drives it: the voice's label
// says what was asked, the child taps the right card or a wrong one.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/learning/course_unit.h"
#include "platform/runtime/bounds.h"
#include "platform/runtime/clip.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

// The text of the right card, read from the voice's frame label.
std::string rightText(ScriptSession& app) {
    // The label is read afresh on each call, because the voice moves to another frame with each
    // question.
    const std::string label = app.get("practice/voice")["label"];
    // The first run of digits is the letter's number. For a label such as "syllable5_2" the digits
    // start at index 8, stoi stops at the underscore and gives 5, and the part after '_' gives 2.
    // A label with no digit makes substr throw, which fails the test.
    const auto digits = label.find_first_of("0123456789");
    const int letter = std::stoi(label.substr(digits));
    if (label.rfind("syllable", 0) == 0) return learning::syllableText(letter, std::stoi(label.substr(label.find('_') + 1)));
    return std::string(learning::letterText(letter));
}

// Taps the right card, or the first wrong one; false when none was found.
bool tap(ScriptSession& app, bool right) {
    // Read before the click, since answering can move the voice on to the next question.
    const std::string wanted = rightText(app);
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string path = "practice/opt" + std::to_string(slot);
        // A question may show fewer than four cards, and the unused slots stay in the tree but
        // hidden.
        if (!app.get(path)["visible"]) continue;
        // Comparing the match with `right` serves both uses: true takes the card whose text equals
        // the wanted one, false takes the first whose text differs.
        if ((app.get(path + "/label")["text"] == wanted) == right) {
            // The wait lets the answer play out, so that callers can read the round's frame and
            // the next question straight after this returns.
            app.run("click " + path + "\nwait 1.3\n");
            return true;
        }
    }
    return false;
}

// Frame 2 is the question screen and frame 3 the end screen, so a test loops while this stays 2.
int roundFrame(ScriptSession& app) { return app.get("practice")["frame"]; }

TEST(PracticeRound, ARoundAsksTenAndEndsWithAStarPerUnitThatMovedUp) {
    ScriptSession app(defaultPack(), appRegistry());
    app.toMenu();
    app.run("click a002\nclick practice/start\n");
    ASSERT_EQ(roundFrame(app), 2);
    int asked = 0;
    // The cap of 20 ends the loop if the round never leaves the question screen; the count check
    // below then fails instead of the test hanging.
    while (roundFrame(app) == 2 && asked < 20) {
        ASSERT_TRUE(tap(app, true));
        ++asked;
    }
    EXPECT_EQ(asked, 10);
    ASSERT_EQ(roundFrame(app), 3);
    const auto& record = app.session().host().learner().current();
    ASSERT_EQ(record.answers.size(), 10u);
    for (const auto& a : record.answers) {
        EXPECT_EQ(a.activity, "practiceRound");
        EXPECT_EQ(a.right, 1);
    }
    // Nothing met before: three new units, each one box up on its first right answer.
    const std::string stars = app.get("practice/stars")["text"];
    // Ten right answers give three stars, so a star stands for a unit that moved up and not for an
    // answer.
    EXPECT_EQ(stars, "★ ا   ★ ب   ★ ت");
    // Another round from the end screen.
    app.run("click practice/more\n");
    EXPECT_EQ(roundFrame(app), 2);
}

TEST(PracticeRound, AWrongAnswerComesBackInTheRoundAndNamesTheConfusion) {
    ScriptSession app(defaultPack(), appRegistry());
    app.toMenu();
    app.run("click a002\nclick practice/start\n");
    ASSERT_TRUE(tap(app, false));
    // Starts at 1 because the wrong tap above was already one question.
    int asked = 1;
    while (roundFrame(app) == 2 && asked < 20) {
        ASSERT_TRUE(tap(app, true));
        ++asked;
    }
    // The missed question is asked again: one wrong answer and ten right ones make 11.
    EXPECT_EQ(asked, 11);
    const auto& record = app.session().host().learner().current();
    // Answers are kept in the order given, so the wrong first tap is at the front.
    EXPECT_EQ(record.answers.front().right, 0);
    const auto pairs = record.mastery.confusedPairs();
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].times, 1);
}

TEST(PracticeRound, TheDriverReadsTheRoundInTheGrownUpsCorner) {
    ScriptSession app(defaultPack(), appRegistry());
    app.toMenu();
    app.run("click a002\nclick practice/start\n");
    ASSERT_TRUE(tap(app, false));
    // Drops the output so far, leaving the corner command's own line to be read.
    app.takeLines();
    app.run("corner\n");
    const auto lines = app.takeLines("corner ");
    ASSERT_EQ(lines.size(), 1u);
    // Skips the seven characters of "corner " to reach the JSON.
    const auto facts = nlohmann::json::parse(lines[0].substr(7));
    EXPECT_EQ(facts["children"], 1);
    EXPECT_EQ(facts["map"].size(), 28u);
    EXPECT_EQ(facts["confusions"].size(), 1u);
    EXPECT_EQ(facts["minutes"].size(), 14u);
    app.run("corner close\n");
    EXPECT_EQ(app.session().host().corner().showing(), GrownUpCorner::Showing::Nothing);
    EXPECT_FALSE(app.tryRun("corner open\n"));
}

// The visible tap targets under `clip`, each with the centre of its box on the stage.
struct PlacedTarget {
    // Borrowed from the clip tree, so the list is used before the app runs any further.
    const DisplayObject* object;
    std::string name;
    double x, y;
};

// `x`, `y` and `scale` place the clip's own origin on the stage. With a clip at x 100 scaled by
// 0.5, a child box at 20 and 40 wide has its centre at 100 + (20 + 20) * 0.5 = 120. The horizontal
// scale serves both axes, so this holds for clips scaled evenly and not rotated.
void collectTargets(const Clip& clip, double x, double y, double scale, std::vector<PlacedTarget>& out) {
    for (const Clip::Child& child : clip.children()) {
        const DisplayObject& object = *child.object;
        // Skips the whole subtree too, as nothing inside a hidden clip can be tapped.
        if (!object.visibleOnStage()) continue;
        if (object.bindingCount(EventType::Click) > 0 || object.kind() == ObjectKind::Button) {
            if (const auto box = boundsInParent(object))
                out.push_back({&object, object.name().value_or("?"), x + (box->x + box->width / 2) * scale,
                               y + (box->y + box->height / 2) * scale});
        }
        // Descends even into a clip that is itself a target, since it may hold further targets.
        if (const Clip* inner = object.asClip())
            collectTargets(*inner, x + object.x() * scale, y + object.y() * scale, scale * object.scaleX(), out);
    }
}

// A hit test may return a part inside the target, so the walk goes up through the parents. An
// object counts as within itself, and a null hit gives false.
bool within(const DisplayObject* object, const DisplayObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

// What a child meets on the round's question screen, each row a fault it once had.
TEST(PracticeRound, TheQuestionScreenAsAChildMeetsIt) {
    struct Case {
        const char* what;
        std::function<void(ScriptSession&)> check;
    };
    const std::vector<Case> cases = {
        {"every target is what a tap at its centre reaches (none waits under another)",
         [](ScriptSession& app) {
             std::vector<PlacedTarget> targets;
             collectTargets(app.root(), 0, 0, 1, targets);
             for (const PlacedTarget& target : targets)
                 EXPECT_TRUE(within(app.runtime().hitTest(target.x, target.y), target.object))
                     << target.name << " is covered at " << target.x << ", " << target.y;
         }},
        {"the home button's place leads to the menu, and only it",
         [](ScriptSession& app) {
             // The title bar's right end, where every screen has it.
             app.run("clickat " + std::to_string(defaultPack()->stage.width - 62) + " 60\ntick 4\n");
             EXPECT_EQ(app.state()["frame"], 1);  // the menu
         }},
        {"the speaker in the title bar says the round's instruction",
         [](ScriptSession& app) {
             app.takeLines();
             app.run("clickat 62 60\n");
             const auto voices = app.takeLines("sound start say_");
             ASSERT_EQ(voices.size(), 1u);
             EXPECT_EQ(voices[0], "sound start say_listenAndTap");
         }},
        {"three cards stand centred on the stage",
         [](ScriptSession& app) {
             int three = 0;
             for (int asked = 0; asked < 12 && roundFrame(app) == 2; ++asked) {
                 double sum = 0;
                 int shown = 0;
                 for (int slot = 1; slot <= 4; ++slot) {
                     const auto card = app.get("practice/opt" + std::to_string(slot));
                     if (!card["visible"]) continue;
                     // A card's x is its left edge, so half the width is added to get its centre.
                     sum += double(card["x"]) + 115;  // the card's half width
                     ++shown;
                 }
                 if (shown == 3) ++three;
                 // Centres at c - 250, c and c + 250 average to c, so a centred row has its mean
                 // at the stage's middle, however many cards it shows.
                 EXPECT_NEAR(sum / shown, defaultPack()->stage.width / 2.0, 1) << shown << " cards";
                 ASSERT_TRUE(tap(app, true));
             }
             // Without this the row could pass with no three-card question ever met.
             EXPECT_GT(three, 0);
         }},
        {"the mark and the picture stand still until an answer",
         [](ScriptSession& app) {
             // Clears earlier sounds, so an effect found after the 48 ticks must have started
             // without an answer.
             app.takeLines();
             app.tick(48);
             EXPECT_TRUE(app.takeLines("sound start fx_").empty());
             EXPECT_EQ(app.get("practice/mark")["frame"], 1);
         }},
    };
    // Each row gets a fresh session on its first question, so the taps of one cannot affect the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptSession app(defaultPack(), appRegistry());
        app.toMenu();
        app.run("click a002\nclick practice/start\n");
        ASSERT_EQ(roundFrame(app), 2);
        // A failed ASSERT inside a check returns from that lambda alone; the warnings are still
        // examined and the later rows still run.
        c.check(app);
        EXPECT_TRUE(app.warnings().empty());
    }
}

}  // namespace
}  // namespace huruf::test
