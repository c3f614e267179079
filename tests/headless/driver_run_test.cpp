// The headless driver end to end: script commands, the clock, the advertising controls,
// exit statuses and repeatable output.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ads/ad_sdk.h"
#include "platform/runtime/clip.h"
#include "platform/runtime/runtime.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

// The root loops over three frames but holds the kid only on frames 2 and 3, so the kid leaves
// when the root returns to frame 1, and each new placement begins at the kid's own frame 1. The
// sound is on frame 2 too, so "log kid 1" and "sound start tick" come together once a pass.
const std::string kLoopPack = packText(R"(
    "RootClip": {"frames": 3, "sounds": [{"frame": 2, "sound": "tick"}],
        "layers": [[{"symbol": "Kid", "name": "kid", "frames": [2, 3]}]]},
    "Kid": {"frames": 2})",
                                       R"("tick": {"tone": {"hz": 880, "seconds": 0.15}})");

// Names no fields for the state line, so it holds only the driver's own.
BehaviourRegistry loopRegistry() {
    BehaviourRegistry r;
    // The text begins with a space to show that the driver keeps it: the printed line has two
    // spaces after "log". This handler runs at start-up and again whenever the root loops back to
    // frame 1.
    addLambdas(r, "RootClip", {{1, [](Clip& self) {
                                    say(self, " starts with a space");
                                    // The step looks the kid up on the root, so a script has to
                                    // press stop while the root is on frame 2 or 3. Both clips are
                                    // stopped because either one left playing would go on logging
                                    // during the long wait.
                                    bindKeySteps(self, {{"stop", [](Clip& root) { root.stop(), root.at("kid").stop(); }}});
                                }},
                               {3, [](Clip& self) { say(self, "root 3"); }}});
    addLambdas(r, "Kid", {{1, [](Clip& self) { say(self, "kid 1"); }}});
    return r;
}

TEST(HeadlessRun, ScriptLinesTicksAndTheVirtualClock) {
    struct Case {
        const char* script;
        Lines expected;  // after the start-up line
    };
    // Each row is a fresh run with the root on frame 1. In "tick 4" the root goes to frame 2 (kid
    // and sound), 3 ("root 3"), 1 (the start-up text again) and 2 (a new kid and the sound again).
    // In the row with two waits, 0.05 s is half of a 100 ms frame, so the first get still sees
    // frame 1 and the second wait completes the tick.
    const Case cases[] = {
        {"", {}},
        {"# a comment\n\n   \n\t# another\nstate",
         {R"(state {"tick":0,"ms":0,"scene":null,"frame":1,"global":1,"playing":true,"banner":"absent","interstitial":"absent","sounds":[]})"}},
        {"tick", {"log kid 1", "sound start tick"}},
        {"tick 0\nget", {R"(object {"name":null,"symbol":"RootClip","kind":"clip","visible":true,"x":0.0,"y":0.0,"color":[1.0,1.0,1.0,1.0,0.0,0.0,0.0,0.0],"frame":1,"frames":3,"playing":true,"label":null})"}},
        {"tick 4", {"log kid 1", "sound start tick", "log root 3", "log  starts with a space", "log kid 1", "sound start tick"}},
        {"wait 0.05\nget\nwait 0.05\nget kid",
         {R"(object {"name":null,"symbol":"RootClip","kind":"clip","visible":true,"x":0.0,"y":0.0,"color":[1.0,1.0,1.0,1.0,0.0,0.0,0.0,0.0],"frame":1,"frames":3,"playing":true,"label":null})",
          "log kid 1", "sound start tick",
          R"(object {"name":"kid","symbol":"Kid","kind":"clip","visible":true,"x":0.0,"y":0.0,"color":[1.0,1.0,1.0,1.0,0.0,0.0,0.0,0.0],"frame":1,"frames":2,"playing":true,"label":null})"}},
        {"tick\nkey stop\nwait 10\nsettle\nsettle 0.5", {"log kid 1", "sound start tick"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.script);
        const RunResult r = runHeadless(kLoopPack, row.script, {}, loopRegistry());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.errors, "");
        Lines expected{"log  starts with a space"};  // start-up runs before the first line is read
        expected.insert(expected.end(), row.expected.begin(), row.expected.end());
        EXPECT_EQ(r.lines, expected);
    }
    // A wait moves the clock by its exact length, while tick runs to the next frame boundary, 100
    // ms apart. After wait 0.25 the clock is at 250 ms with 2 ticks done; the next two fall at 300
    // and 400 ms, not 350 and 450; then 400 + 1234 gives 1634 ms and 16 ticks.
    const RunResult timing = runHeadless(kLoopPack, "wait 0.25\nstate\ntick 2\nstate\nwait 1.234\nstate", {}, loopRegistry());
    const Lines states = timing.linesStartingWith("state ");
    // An assert and not an expect, because the checks below index the list and would read past the
    // end of a shorter one.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_NE(states[0].find(R"({"tick":2,"ms":250,)"), std::string::npos) << states[0];
    EXPECT_NE(states[1].find(R"({"tick":4,"ms":400,)"), std::string::npos) << states[1];
    EXPECT_NE(states[2].find(R"({"tick":16,"ms":1634,)"), std::string::npos) << states[2];
}

// The root's keys drive the simulated advertising SDK as the app would.
BehaviourRegistry adsRegistry() {
    // The setup step fills these handles in and the other steps use them, so a script must press
    // setup before load or show; until then interstitial is null.
    struct Ads {
        std::shared_ptr<BannerView> banner;
        std::shared_ptr<Interstitial> interstitial;
    };
    BehaviourRegistry r;
    addLambdas(r, "RootClip", {{1, [ads = std::make_shared<Ads>()](Clip& self) {
        Clip* root = &self;
        AdSdk* sdk = self.runtime().ads();
        bindKeySteps(self, {
            {"setup", [ads, sdk, root](Clip&) {
                 // The configuration goes in before initialise, which is why the "ad config" line
                 // precedes "ad init". The same two tags then appear on the load lines of both
                 // kinds of advert.
                 sdk->setRequestConfiguration({.tagForUnderAgeOfConsent = true, .tagForChildDirectedTreatment = true});
                 sdk->initialise();
                 // The callback can run after setup has returned, since a deferred banner waits
                 // for the script's "ads handover". It therefore keeps its own share of ads, and
                 // the banner's load line is printed at the handover, not at setup.
                 sdk->createBannerView([ads](std::shared_ptr<BannerView> banner) {
                     ads->banner = banner;
                     banner->setUnitId("b1");
                     banner->load({});
                     banner->show();
                 });
                 ads->interstitial = sdk->createInterstitial();
                 ads->interstitial->setUnitId("i1");
                 // std::pair deduces const char* for each literal, so the three pairs have one
                 // type and fit one braced list. The handlers may keep the pointer because
                 // literals last for the whole program.
                 for (auto [type, what] : {std::pair{EventType::Shown, "shown"}, std::pair{EventType::Dismissed, "dismissed"},
                                           std::pair{EventType::FailedToShow, "failed to show"}})
                     ads->interstitial->bind(type, what, [root, what](Event&) { say(*root, std::string("event ") + what); });
                 ads->interstitial->load({});
             }},
            {"load", [ads](Clip&) { ads->interstitial->load({}); }},
            {"show", [ads](Clip&) { ads->interstitial->show(); }},
        });
    }}});
    return r;
}

TEST(HeadlessRun, AdvertisingControls) {
    const char* script = R"(key setup
state
ads handover
tick
state
key show
tick
state
ads dismiss
ads loads hold
key load
settle
state
ads complete-load
ads show-fails on
key show
settle
ads show-fails off
ads loads fail
key load
tick
state
)";
    // With the deferred handover the first state line must still show the banner as absent,
    // although setup has already asked for it.
    const RunResult r = runHeadless(packText(R"("RootClip": {"frames": 1})"), script, {"--banner-handover", "deferred"},
                                    adsRegistry());
    EXPECT_EQ(r.status, 0);
    const std::string tags = " child-directed=true under-age-of-consent=true";
    Lines got;
    for (const std::string& line : r.lines) {
        // State lines are cut down to the two advert fields, so the expected list need not spell
        // out ticks, times or frames. Searching backwards from position 0 can match only at the
        // start of the line, and substr(6) then drops "state " to leave the JSON.
        if (line.rfind("state ", 0) != 0) {
            got.push_back(line);
            continue;
        }
        const auto j = nlohmann::json::parse(line.substr(6));
        got.push_back("state banner=" + j["banner"].get<std::string>() + " interstitial=" + j["interstitial"].get<std::string>());
    }
    // The banner's load line comes before "ad interstitial loaded" because the script hands the
    // banner over before the tick that ends the interstitial's load. Under "ads loads hold" even
    // settle leaves the state at loading, until "ads complete-load" ends that load.
    const Lines expected{
        "ad config" + tags, "ad init", "ad interstitial load unit=i1" + tags,
        "state banner=absent interstitial=loading",
        "ad banner load unit=b1" + tags,
        "ad interstitial loaded",
        "state banner=shown interstitial=loaded",
        "ad interstitial shown",
        "log event shown",
        "state banner=shown interstitial=showing",
        "ad interstitial dismissed", "log event dismissed",
        "ad interstitial load unit=i1" + tags,
        "state banner=shown interstitial=loading",
        "ad interstitial loaded",
        "ad interstitial show-failed",
        "log event failed to show",
        "ad interstitial load unit=i1" + tags,
        "ad interstitial load-failed",
        "state banner=shown interstitial=failed",
    };
    EXPECT_EQ(got, expected);
}

TEST(HeadlessRun, ALoadRequestedWhileAnInterstitialShowsEndsByItsOwnRule) {
    struct Case {
        const char* loads;
        const char* endLine;     // what the load prints when it ends while the advert shows
        const char* afterwards;  // the state once the advert is dismissed
    };
    // The held load never ends, so its row has no end line and the interstitial is still loading
    // after the dismissal. In the other rows the load ends during settle, yet the state stays
    // "showing" until the advert is dismissed.
    const Case cases[] = {
        {"ok", "ad interstitial loaded", "loaded"},
        {"fail", "ad interstitial load-failed", "failed"},
        {"hold", nullptr, "loading"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.loads);
        const std::string script = std::string("key setup\ntick\nkey show\ntick\nads loads ") + row.loads +
                                   "\nkey load\nsettle\nstate\nads dismiss\nstate\n";
        const RunResult r = runHeadless(packText(R"("RootClip": {"frames": 1})"), script, {}, adsRegistry());
        EXPECT_EQ(r.status, 0);
        Lines states, ends;
        for (const std::string& line : r.lines) {
            if (line.rfind("state ", 0) == 0) states.push_back(nlohmann::json::parse(line.substr(6))["interstitial"]);
            if (line == "ad interstitial loaded" || line == "ad interstitial load-failed") ends.push_back(line);
        }
        EXPECT_EQ(states, (Lines{"showing", row.afterwards}));
        Lines expectedEnds{"ad interstitial loaded"};  // the first load, before the show
        // The null check matters: a std::string must not be built from the null pointer of the
        // held row.
        if (row.endLine) expectedEnds.push_back(row.endLine);
        EXPECT_EQ(ends, expectedEnds);
    }
}

TEST(HeadlessRun, ExitStatuses) {
    const std::string badPack = R"({"format": 2, "stage": {"width": 10, "height": 10, "fps": 10, "background": "#000000"},
                                    "symbols": {"RootClip": {}}})";
    struct Case {
        const char* name;
        std::string pack;  // empty: kLoopPack
        std::vector<std::string> flags;
        const char* script;
        int status;
        const char* stderrStart;  // "" for nothing on standard error
    };
    // Status 0 covers both a finished script and a quit by the app, 1 means that a line failed
    // while the run went on, and 2 means that the run never started. The "jump" after "key back"
    // would show up as a failure if it were reached.
    const Case cases[] = {
        {"the script ends", "", {}, "tick\nstate", 0, ""},
        {"valid flags", "", {"--ads", "no-interstitial", "--banner-handover", "immediate", "--interstitial", "hold"}, "tick", 0, ""},
        {"a failed line; the rest still runs", "", {}, "tick x\nstate", 1, ""},
        {"the app quits; later lines do not run", "", {}, "key back\njump", 0, ""},
        {"an unknown flag", "", {"--fast", "yes"}, "state", 2, "huruf: unknown flag \"--fast\""},
        {"a bad flag value", "", {"--ads", "sometimes"}, "state", 2, "huruf: bad value \"sometimes\" for --ads"},
        {"a flag without its value", "", {"--interstitial"}, "state", 2, "huruf: missing value for --interstitial"},
        {"an unreadable script", "", {"--script", "/nonexistent/huruf.script"}, "", 2, "huruf: cannot read script"},
        {"a refused pack", badPack, {}, "state", 2, "content error: "},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const RunResult r = runHeadless(row.pack.empty() ? kLoopPack : row.pack, row.script, row.flags, loopRegistry());
        EXPECT_EQ(r.status, row.status);
        // An empty start means standard error must be wholly empty, even for the row with status
        // 1. Otherwise only the beginning is compared, as the rest of the message may vary, and no
        // output line may have been printed, not even the start-up one.
        if (*row.stderrStart) {
            EXPECT_EQ(r.errors.rfind(row.stderrStart, 0), 0u) << r.errors;
            EXPECT_EQ(r.lines, Lines{});  // nothing ran
        } else {
            EXPECT_EQ(r.errors, "");
        }
    }
    const RunResult refused = runHeadless(badPack, "state", {}, loopRegistry());
    EXPECT_NE(refused.errors.find("/format"), std::string::npos) << refused.errors;
    // A content path that does not exist ends like a refused pack, with status 2 and the same
    // "content error: " start.
    const RunResult missing = runHeadless("", "state", {"--content", "/nonexistent/pack"}, loopRegistry());
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.errors.rfind("content error: ", 0), 0u) << missing.errors;
}

TEST(HeadlessRun, SameOutputOnEveryRun) {
    const char* script = "tick 3\nclickat 1 1\nkey a\nwait 2.5\nstate\ntree\nkey back\n";
    const RunResult first = runHeadless(kLoopPack, script, {}, loopRegistry());
    const RunResult second = runHeadless(kLoopPack, script, {}, loopRegistry());
    // Two empty or broken runs would also be equal, so the length and the closing quit line first
    // show that the script really ran to its end.
    EXPECT_GT(first.lines.size(), 20u);
    EXPECT_EQ(first.lines.back(), "quit back-key");
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_EQ(first.status, second.status);
}

}  // namespace
}  // namespace huruf::test
