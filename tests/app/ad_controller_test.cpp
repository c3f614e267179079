// The advertising controller at start-up and the ad break's decision, show and cool-down.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ads/ad_controller.h"
#include "platform/headless/monkey.h"
#include "shell_session.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

const std::string kTags = " child-directed=true under-age-of-consent=true";
const std::string kInterstitialLoad = "ad interstitial load unit=ca-app-pub-3940256099942544/1033173712" + kTags;
const std::string kBannerLoad = "ad banner load unit=ca-app-pub-3940256099942544/6300978111" + kTags;

SimulatedAdOptions ads(AdSupport support, BannerHandover handover = BannerHandover::Immediate,
                       LoadOutcome loads = LoadOutcome::Ok) {
    return SimulatedAdOptions{support, handover, loads};
}

bool contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(AdStartUp, EachSdkModePrintsItsStartUp) {
    struct Row {
        std::string mode;
        SimulatedAdOptions options;
        Lines lines;
        std::string banner, interstitial;
    };
    const Row rows[] = {
        {"full, immediate hand-over", ads(AdSupport::Full),
         {"ad config child-directed=true under-age-of-consent=true", "ad init", kBannerLoad, "log loadInterstitial",
          kInterstitialLoad},
         "hidden", "loading"},
        {"full, deferred hand-over", ads(AdSupport::Full, BannerHandover::Deferred),
         {"ad config child-directed=true under-age-of-consent=true", "ad init",
          "log  no ad present to change visibility of!", "log loadInterstitial", kInterstitialLoad},
         "absent", "loading"},
        {"unsupported", ads(AdSupport::Unsupported),
         {"log  no ad present to change visibility of!", "log loadInterstitial"}, "absent", "absent"},
        {"banners only", ads(AdSupport::NoInterstitial),
         {"ad config child-directed=true under-age-of-consent=true", "ad init", kBannerLoad, "log loadInterstitial"},
         "hidden", "absent"},
        // The set-up error stops before the audience tags are applied: no request leaves.
        {"set-up error", ads(AdSupport::SetupError),
         {"log simulated set-up failure", "log  no ad present to change visibility of!", "log loadInterstitial"},
         "absent", "absent"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        ShellSession shell({}, row.options);
        EXPECT_EQ(shell.takeLines(), row.lines);
        const auto state = shell.state();
        EXPECT_EQ(state["banner"], row.banner);
        EXPECT_EQ(state["interstitial"], row.interstitial);
        EXPECT_EQ(state["ReadyAdOk"], 0);
        EXPECT_EQ(state["FirstStart"], kNoBreakYet);
        EXPECT_EQ(state["X"], 0);
        shell.toMenu();
        EXPECT_EQ(shell.state()["global"], 64);
    }
}

TEST(AdStartUp, ADeferredBannerShowsFromItsHandOverUntilTheNextHide) {
    ShellSession shell({}, ads(AdSupport::Full, BannerHandover::Deferred));
    shell.toMenu();
    shell.takeLines();
    shell.run("ads handover");
    EXPECT_EQ(shell.takeLines(), (Lines{kBannerLoad}));
    EXPECT_EQ(shell.state()["banner"], "shown");
    shell.run("click b002");
    EXPECT_EQ(shell.state()["banner"], "shown");
    shell.run("key back\nclick a001");
    EXPECT_EQ(shell.state()["banner"], "hidden");
}

TEST(AdRequests, EveryRequestCarriesBothTagsAndFollowsTheConfiguration) {
    for (const auto& options : {ads(AdSupport::Full), ads(AdSupport::Full, BannerHandover::Deferred, LoadOutcome::Fail),
                                ads(AdSupport::SetupError), ads(AdSupport::NoInterstitial)}) {
        ShellSession shell({}, options);
        // Some of these lines have nothing to act on in some modes and print an error.
        shell.tryRun(
            "ads handover\ntick 63\nclick b001\ntick 60\nads dismiss\ntick 2\nkey back\nclick b001\ntick 60\n"
            "wait 61\nkey back\nclick b001\ntick 60");
        bool configured = false;
        for (const auto& line : shell.takeLines("ad ")) {
            if (line.rfind("ad config", 0) == 0) configured = true;
            if (line.find(" load unit=") != std::string::npos) {
                EXPECT_TRUE(configured) << line;
                EXPECT_TRUE(line.ends_with(kTags)) << line;
            }
        }
    }
}

// Opens sub-screen 3, whose ad-break clip starts at its frame 1, and runs it to `frame`.
void adBreakTo(ShellSession& shell, int frame) { shell.run("click b001\ntick " + std::to_string(frame - 1)); }

TEST(AdBreak, FirstBreakWithALoadedInterstitialShowsItAndStartsTheCoolDown) {
    ShellSession shell;
    shell.toMenu();
    shell.run("click a004\ntick\nkey back");  // banner shown
    ASSERT_EQ(shell.state()["interstitial"], "loaded");
    shell.takeLines();

    adBreakTo(shell, 2);
    EXPECT_EQ(shell.state()["banner"], "hidden");
    EXPECT_EQ(shell.state()["ReadyAdOk"], 0);
    shell.takeLines();

    shell.run("tick 16");  // frame 18
    EXPECT_EQ(shell.takeLines(), (Lines{"log showInterstitial", "sound stop-all 0"}));
    EXPECT_EQ(shell.state()["FirstStart"], kCoolDownRunning);
    EXPECT_EQ(shell.state()["X"], 0);
    EXPECT_EQ(shell.state()["interstitial"], "showing");
    shell.run("tick");  // the SDK's event arrives at the next tick
    EXPECT_EQ(shell.takeLines(), (Lines{"ad interstitial shown"}));

    shell.run("tick 29");  // frame 48
    EXPECT_EQ(shell.takeLines(), (Lines{"log loadInterstitial", kInterstitialLoad}));
    EXPECT_EQ(shell.state()["banner"], "shown");
    shell.run("get waitPanelS");
    const auto clip = nlohmann::json::parse(shell.takeLines("object ")[0].substr(7));
    EXPECT_EQ(clip["frame"], 48);
    EXPECT_EQ(clip["playing"], false);

    shell.run("ads dismiss");
    EXPECT_EQ(shell.takeLines(), (Lines{"ad interstitial dismissed", kInterstitialLoad}));

    // 60 s after frame 18 the cool-down ends.
    shell.run("wait 58");
    EXPECT_EQ(shell.state()["FirstStart"], kCoolDownRunning);
    shell.run("wait 2");
    EXPECT_EQ(shell.takeLines("log "), (Lines{"log الوقت انتهى. X = 1"}));
    EXPECT_EQ(shell.state()["FirstStart"], kCoolDownOver);
    EXPECT_EQ(shell.state()["X"], 1);

    // And the next break shows an interstitial again.
    shell.run("key back");
    adBreakTo(shell, 19);
    EXPECT_TRUE(contains(shell.takeLines(), "ad interstitial shown"));
    EXPECT_EQ(shell.session().ads().interstitialsCreated(), 1);
}

TEST(AdBreak, DuringTheCoolDownSkipsWithoutAskingTheSdk) {
    ShellSession shell;
    shell.toMenu();
    adBreakTo(shell, 48);
    shell.run("ads dismiss\ntick\nkey back");
    shell.takeLines();
    adBreakTo(shell, 2);
    EXPECT_EQ(shell.takeLines("ad "), Lines{});
    shell.run("get waitPanelS");
    const auto clip = nlohmann::json::parse(shell.takeLines("object ")[0].substr(7));
    EXPECT_EQ(clip["frame"], 30);
    EXPECT_EQ(clip["label"], "EXitPanelWait");
    EXPECT_EQ(shell.state()["FirstStart"], kCoolDownRunning);
}

TEST(AdBreak, WithoutALoadedInterstitialRequestsOneAndSkips) {
    ShellSession shell({}, ads(AdSupport::Full, BannerHandover::Immediate, LoadOutcome::Hold));
    shell.toMenu();
    shell.takeLines();
    adBreakTo(shell, 2);
    EXPECT_EQ(shell.takeLines("ad "), (Lines{kInterstitialLoad}));
    EXPECT_EQ(shell.state()["FirstStart"], kNoBreakYet);
    EXPECT_EQ(shell.state()["ReadyAdOk"], 0);
    shell.run("tick 60");
    EXPECT_EQ(shell.takeLines("log "), Lines{});  // never reaches frames 18 or 48
}

TEST(AdBreak, AFailedShowStillStartsTheCoolDown) {
    ShellSession shell;
    shell.toMenu();
    shell.run("ads show-fails on");
    shell.takeLines();
    adBreakTo(shell, 19);
    EXPECT_TRUE(contains(shell.takeLines(), "ad interstitial show-failed"));
    EXPECT_EQ(shell.state()["FirstStart"], kCoolDownRunning);
    shell.run("wait 61");
    EXPECT_EQ(shell.state()["FirstStart"], kCoolDownOver);
}

TEST(AdBreak, OneInterstitialPerRunHoweverManyBreaks) {
    ShellSession shell;
    shell.toMenu();
    for (int i = 0; i < 3; ++i) {
        adBreakTo(shell, 48);
        shell.run("ads dismiss\nwait 61\nkey back");
    }
    EXPECT_EQ(shell.session().ads().interstitialsCreated(), 1);
}

// With the wait label on frame 48 the skip path runs that frame's action: it asks for the
// next interstitial and shows the banner. After a set-up error nothing is created or loaded.
TEST(AdBreak, AWaitLabelOnFrame48RequestsAnInterstitialOnTheSkipPath) {
    struct Row {
        std::string name;
        SimulatedAdOptions options;
        std::string reach;  // from start-up to the menu, ready for an ad break that skips
        Lines lines;        // from the click that opens the ad break's screen to its frame 2
        std::string banner;
        int firstStart;
    };
    const Row rows[] = {
        {"during the cool-down", ads(AdSupport::Full),
         "tick 63\nclick b001\ntick 47\nads dismiss\ntick\nkey back\npress button_x",
         {"sound stop-all 0", "sound stop-all 0", "log loadInterstitial", kInterstitialLoad}, "shown", kCoolDownRunning},
        {"after a set-up error", ads(AdSupport::SetupError), "tick 63",
         {"sound stop-all 0", "sound stop-all 0", "log loadInterstitial", "log  no ad present to change visibility of!"},
         "absent", kNoBreakYet},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShellSession shell({.adBreakWaitLabelFrame = 48}, row.options);
        shell.run(row.reach);
        shell.takeLines();
        shell.run("click b001\ntick");
        EXPECT_EQ(shell.takeLines(), row.lines);
        const auto clip = shell.get("waitPanelS");
        EXPECT_EQ(clip["frame"], 48);
        EXPECT_EQ(clip["playing"], false);
        EXPECT_EQ(shell.state()["banner"], row.banner);
        EXPECT_EQ(shell.state()["FirstStart"], row.firstStart);
        EXPECT_EQ(shell.state()["ReadyAdOk"], 0);
    }
    ShellSession failed({.adBreakWaitLabelFrame = 48}, ads(AdSupport::SetupError));
    failed.run("tick 63\nclick b001\ntick 60\nkey back\nclick b001\ntick 60");
    EXPECT_EQ(failed.takeLines("ad "), Lines{});
    EXPECT_EQ(failed.session().ads().interstitialsCreated(), 0);
}

// With the wait label on frame 18 a break during the cool-down lands on that frame and
// starts a second timer; the first one runs on and still ends the cool-down on time.
TEST(AdBreak, ASecondCoolDownTimerLeavesTheFirstRunning) {
    ShellSession shell({.adBreakWaitLabelFrame = 18});
    shell.toMenu();
    adBreakTo(shell, 18);
    shell.run("tick 30\nads dismiss\nwait 10\nkey back");
    shell.takeLines();
    adBreakTo(shell, 2);
    EXPECT_TRUE(contains(shell.takeLines(), "log showInterstitial"));
    EXPECT_EQ(shell.get("waitPanelS")["frame"], 18);
    EXPECT_EQ(shell.state()["FirstStart"], kCoolDownRunning);
    shell.run("wait 50");  // the first timer completes 60 s after its start
    EXPECT_EQ(shell.takeLines("log "), (Lines{"log الوقت انتهى. X = 1"}));
    EXPECT_EQ(shell.state()["FirstStart"], kCoolDownOver);
    shell.run("wait 12");
    EXPECT_EQ(shell.takeLines("log "), (Lines{"log الوقت انتهى. X = 1"}));
}

// With the wait label on frame 18 the skip path asks for a second interstitial 11 s after
// the first. Beneath the app the SDK refuses it as a failed show and says why once; a show
// a minute after the last goes up.
TEST(AdBreak, NoPackPutsASecondInterstitialUpWithinAMinuteOfTheLast) {
    ShellSession shell({.adBreakWaitLabelFrame = 18});
    shell.toMenu();
    adBreakTo(shell, 18);
    const double firstShownMs = shell.state()["ms"];
    shell.run("tick");  // the SDK's event arrives at the next tick
    ASSERT_TRUE(contains(shell.takeLines(), "ad interstitial shown"));
    shell.run("tick 29\nads dismiss\nwait 10\nkey back");
    shell.takeLines();
    adBreakTo(shell, 2);
    EXPECT_EQ(shell.takeLines(), (Lines{"sound stop-all 0", "sound stop-all 0", "log showInterstitial",
                                        "sound stop-all 0"}));
    shell.run("tick");
    EXPECT_EQ(shell.takeLines("ad "), (Lines{"ad interstitial show-failed"}));
    EXPECT_EQ(shell.state()["interstitial"], "absent");
    ASSERT_EQ(shell.warnings().size(), 1u);
    EXPECT_TRUE(shell.warnings()[0].starts_with("interstitial not shown: 11291 ms after the last one"))
        << shell.warnings()[0];

    // The refused advert is used up: the next break, past the minute, asks for one, and
    // the one after shows it.
    shell.run("key back\nwait 50");
    adBreakTo(shell, 18);
    EXPECT_FALSE(contains(shell.takeLines(), "ad interstitial shown"));
    shell.run("key back");
    adBreakTo(shell, 19);
    EXPECT_TRUE(contains(shell.takeLines(), "ad interstitial shown"));
    EXPECT_GE(double(shell.state()["ms"]) - firstShownMs, 60'000);
    EXPECT_EQ(shell.warnings().size(), 1u);
}

// The monkey on such a pack, its ad break on the menu frame so that every return home during
// a cool-down asks for an interstitial: none goes up within a minute of the last.
TEST(AdBreak, TheMonkeyFindsNoInterstitialWithinAMinuteOfTheLast) {
    const std::unique_ptr<ContentPack> pack =
        packFromJson(shellPackJson({.adBreakWaitLabelFrame = 18, .adBreakRootFrame = 64}));
    MonkeyOptions options;
    options.events = 20000;
    options.seed = 2;
    std::ostringstream out;
    testing::internal::CaptureStderr();
    const int status = runMonkey(*pack, appRegistry(), options, out);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_TRUE(out.str().ends_with(" violations=0\n")) << out.str();
    EXPECT_NE(warnings.find("interstitial not shown: "), std::string::npos) << warnings;
}

TEST(AdBreak, WithoutTheWaitLabelTheSkipLeavesTheClipWhereItIs) {
    ShellSession shell({.adBreakWaitLabelFrame = 0}, ads(AdSupport::Unsupported));
    shell.toMenu();
    shell.run("click b001\ntick 60");
    EXPECT_EQ(shell.state()["global"], 66);
}

}  // namespace
}  // namespace huruf::test
