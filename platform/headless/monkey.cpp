/*
 * Plays random but repeatable input on a headless session and stops at the first broken rule. Each
 * round takes one script line, drawn at random or left over from a drag, notes the state before
 * it, writes it to the replay file, runs it and checks what the session printed; only then is the
 * new screen recorded. The checks match the printed text, so the wording of the session's lines
 * matters here. After a quit a new session starts with its own state reset, while the random
 * sequence and the totals carry on.
 */
#include "platform/headless/monkey.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_session.h"
#include "platform/headless/object_path.h"
#include "platform/runtime/clip.h"

namespace huruf {

namespace {

// Names the invariants rely on: the menu frame and the exit panel's confirm button.
constexpr const char* kMenuScene = "Scene 1";
// A path for findByPath. If it stops leading to the button, onConfirm stays false and a "quit
// confirm" line then counts as a violation.
constexpr const char* kConfirmButton = "ExitClipe/button_yes";
// 60 seconds of virtual time, measured from one showing to the next, not from the dismissal.
constexpr std::int64_t kInterstitialGapUs = 60'000'000;
// Matched with ends_with, so both tags must close the line, in this order and with the leading
// space.
constexpr const char* kTags = " child-directed=true under-age-of-consent=true";

// What the session prints, cut into lines, each with the virtual time it was printed at.
class LineCapture : public std::streambuf {
public:
    struct Line {
        std::string text;
        std::int64_t us;
    };
    void setClock(const Clock* clock) { m_clock = clock; }
    std::vector<Line> take() { return std::exchange(m_lines, {}); }

protected:
    // The buffer has no put area, so single characters arrive here and strings through xsputn.
    // Returning 0 for end-of-file reports success, since there is nothing to flush.
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        if (c == '\n') {
            // The time is read when the newline arrives, so lines printed during one long wait
            // keep their separate times. Without a clock the time is 0.
            m_lines.push_back({std::move(m_partial), m_clock ? m_clock->nowUs() : 0});
            // A moved-from string holds an unspecified value, so it is cleared before the next
            // line is gathered.
            m_partial.clear();
        } else {
            m_partial += static_cast<char>(c);
        }
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        // The cast keeps byte 0xFF apart from end-of-file: as a signed char it would become -1,
        // and overflow would drop it.
        for (std::streamsize i = 0; i < n; ++i) overflow(static_cast<unsigned char>(s[i]));
        return n;
    }

private:
    const Clock* m_clock = nullptr;
    std::string m_partial;
    std::vector<Line> m_lines;
};

// An object counts as within itself, and a null object is within nothing, so results of findByPath
// and hitTest can be passed unchecked.
bool isWithin(const DisplayObject* object, const DisplayObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

// What the checks after an event need to know of the moment before it.
struct Before {
    bool menuShown = false;
    bool onConfirm = false;  // the event's target is the exit panel's confirm button
    bool interstitialShowing = false;
    bool bannerWaiting = false;
    bool loadHeld = false;
};

// Holds references to the pack, registry and options, which must outlive it. Member order matters:
// the capture is built before the stream that writes to it, and the session, declared after both,
// is destroyed before them.
class Monkey {
public:
    Monkey(const ContentPack& pack, const BehaviourRegistry& registry, const MonkeyOptions& options)
        : m_pack(pack), m_registry(registry), m_options(options), m_random(options.seed), m_captured(&m_capture) {}

    int run(std::ostream& out) {
        std::optional<std::string> violation = startSession();
        std::int64_t done = 0;
        while (!violation && done < m_options.events) {
            if (m_session->quit()) {
                ++m_quits;
                violation = startSession();
            }
            // A restart can itself break a rule, and the loop condition is not tested again before
            // the next event would play.
            if (violation) break;
            const std::string event = nextEvent();
            violation = play(event);
            ++done;
        }
        // Closed before fail() is asked, so that an error on closing is reported too.
        m_replay.close();
        if (violation) {
            out << "monkey violation at event " << done << ": " << *violation << '\n';
            if (m_replay.fail()) out << "monkey replay: could not write " << m_options.replayPath << '\n';
            else
                out << "monkey replay: huruf --headless" << m_options.replayFlags << " --script "
                    << m_options.replayPath << '\n';
        } else {
            std::error_code ignored;
            std::filesystem::remove(m_options.replayPath, ignored);
        }
        out << "monkey events=" << done << " screens=" << m_screens.size() << " classes=" << m_classes.size()
            << " interstitials=" << m_interstitials << " quits=" << m_quits << " violations=" << (violation ? 1 : 0) << '\n';
        return violation ? 1 : 0;
    }

private:
    // A fresh app, after start-up or after an allowed quit. The replay holds the events
    // from the last start on; each is written before it plays, so that a run a sanitizer
    // or a crash ends leaves its replay too. A run without a violation removes it.
    std::optional<std::string> startSession() {
        m_session.reset();
        // The rest of a drag belongs to the session that quit and must not reach the new one.
        m_pending.clear();
        m_replay.close();
        // Closing a stream that was never opened, as on the first start, sets its fail state,
        // which is cleared before the file is opened anew.
        m_replay.clear();
        m_replay.open(m_options.replayPath, std::ios::trunc);
        m_replay << "# huruf --headless --monkey " << m_options.events << " --seed " << m_options.seed
                 << ": the events since the app last started\n"
                 << std::flush;
        // The old clock went with the old session, so the capture lets go of it before the new
        // session can print. Lines left from the old session are dropped, so they are not checked
        // as start-up output.
        m_capture.setClock(nullptr);
        m_capture.take();
        m_menuShown = false;
        m_lastShownUs.reset();
        m_interstitialOnScreen = false;
        m_session = std::make_unique<HeadlessSession>(m_pack, m_registry, m_options.ads, m_captured);
        m_capture.setClock(&m_session->runtime().clock());
        m_session->start();
        return checkLines(m_capture.take(), "start-up", Before{});
    }

    // Uses the remainder rather than a standard distribution: the engine's sequence is fixed by
    // the C++ standard, while a distribution's results may differ between libraries. For n = 0
    // nothing is drawn.
    std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : m_random() % n; }
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
    std::string coordinate(int side) { return std::to_string(static_cast<int>(below(static_cast<std::uint64_t>(side)))); }
    // Each draw is its own statement: the operands of one expression may be evaluated in
    // either order, and a seed must give the same events on every compiler.
    std::string point() {
        const std::string x = coordinate(m_pack.stage.width);
        const std::string y = coordinate(m_pack.stage.height);
        return x + " " + y;
    }

    // Paths (`#N` steps) of the visible objects below the root, those that take presses
    // (buttons and clips that show the hand pointer) apart from the rest.
    void collectVisible(const Clip& clip, const std::string& path, std::vector<std::string>& active,
                        std::vector<std::string>& other) const {
        const auto& children = clip.children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const DisplayObject& child = *children[i].object;
            if (!child.visible()) continue;
            // Numbers count from 1 and include hidden siblings, as "#N" means the N-th child. With
            // the first child hidden, the second is still "#2", and its own first child "#2/#1".
            const std::string childPath = (path.empty() ? "" : path + "/") + "#" + std::to_string(i + 1);
            (child.kind() == ObjectKind::Button || child.handCursor() ? active : other).push_back(childPath);
            if (const Clip* inner = child.asClip()) collectVisible(*inner, childPath, active, other);
        }
    }

    std::string visibleObject() {
        std::vector<std::string> active, other;
        collectVisible(m_session->runtime().root(), "", active, other);
        // When both lists have entries, one that takes presses is chosen three times in four. The
        // chance is drawn only then, so what is on screen also affects how far the random sequence
        // advances.
        if (!active.empty() && (other.empty() || chance(75))) return active[below(active.size())];
        if (!other.empty()) return other[below(other.size())];
        return "";
    }

    std::string nextEvent() {
        // A started drag is finished before anything new is drawn, so no other event falls between
        // its steps.
        if (!m_pending.empty()) {
            std::string line = m_pending.front();
            m_pending.erase(m_pending.begin());
            return line;
        }
        // One roll from 0 to 99 picks the kind of event, and each bound is the running total:
        // rolls 34 to 43 are the 10% for "clickat". Changing a bound changes what every seed
        // plays.
        const std::uint64_t roll = below(100);
        if (roll < 34) {
            const std::string path = visibleObject();
            if (path.empty()) return "clickat " + point();
            const std::uint64_t kind = below(10);
            return (kind < 6 ? "click " : kind < 8 ? "press " : "release ") + path;
        }
        if (roll < 44) return "clickat " + point();
        if (roll < 49) {
            // A drag: down, a few moves, up, one event each.
            for (std::uint64_t i = 0, moves = 1 + below(4); i < moves; ++i) m_pending.push_back("move " + point());
            m_pending.push_back("up " + point());
            return "down " + point();
        }
        if (roll < 56) return "key back";
        if (roll < 59) return "key menu";
        if (roll < 60) return "key enter";
        if (roll < 82) return "tick " + std::to_string(1 + below(24));
        // Gives 0.0 to 4.9 seconds: a draw of 37 becomes "3.700000", cut to "3.7". Three
        // characters suffice only while the value stays below 10.
        if (roll < 92) return "wait " + std::to_string(below(50) / 10.0).substr(0, 3);
        // 20 to 70 seconds, so a single wait can outlast the gap required between interstitials.
        if (roll < 95) return "wait " + std::to_string(20 + below(51));
        static const char* const kAds[] = {"ads dismiss", "ads dismiss", "ads complete-load", "ads handover",
                                           "ads loads ok", "ads loads fail", "ads loads hold", "ads show-fails on",
                                           "ads show-fails off"};
        return kAds[below(std::size(kAds))];
    }

    // Must run before the event, which may close the panel or dismiss the advert it asks about.
    // For "release" and "up" onConfirm stays false, so a confirmed quit printed on either is a
    // violation.
    Before snapshot(const std::string& event) {
        Before b;
        Runtime& runtime = m_session->runtime();
        b.menuShown = m_menuShown;
        b.interstitialShowing = m_session->ads().interstitialState() == "showing";
        b.bannerWaiting = m_session->ads().bannerWaiting();
        b.loadHeld = m_session->ads().loadHeld();
        const DisplayObject* confirm = findByPath(runtime.root(), kConfirmButton);
        if (!confirm || !confirm->visibleOnStage()) return b;
        const std::size_t space = event.find(' ');
        const std::string verb = event.substr(0, space), rest = space == std::string::npos ? "" : event.substr(space + 1);
        if (verb == "click" || verb == "press") {
            b.onConfirm = isWithin(findByPath(runtime.root(), rest), confirm);
        } else if (verb == "clickat" || verb == "down") {
            double x = 0, y = 0;
            if (std::sscanf(rest.c_str(), "%lf %lf", &x, &y) == 2) b.onConfirm = isWithin(runtime.hitTest(x, y), confirm);
        }
        return b;
    }

    std::optional<std::string> play(const std::string& event) {
        const Before b = snapshot(event);
        m_replay << event << '\n' << std::flush;
        // The result is not needed: a failed line prints an error, which checkLines judges.
        m_session->runLine(event);
        std::optional<std::string> violation = checkLines(m_capture.take(), event, b);
        observe();
        return violation;
    }

    // The screens and classes reached, and whether the menu has been shown.
    void observe() {
        // After a quit the last screen is not recorded; the next round starts a new session.
        if (m_session->quit()) return;
        Clip& root = m_session->runtime().root();
        m_screens.insert(root.currentFrame());
        const Scene* scene = root.currentScene();
        if (scene && scene->name == kMenuScene && root.frameInScene() == 1) m_menuShown = true;
        collectClasses(root);
    }

    void collectClasses(const Clip& clip) {
        if (clip.behaviour() && clip.symbol()) m_classes.insert(clip.symbol()->name);
        for (const Clip::Child& child : clip.children())
            if (const Clip* inner = child.object->asClip()) collectClasses(*inner);
    }

    std::optional<std::string> checkLines(const std::vector<LineCapture::Line>& lines, const std::string& event,
                                          const Before& b) {
        // The advertising controls fail exactly when they have nothing to act on; every
        // other error line is one that the state does not explain.
        const std::optional<bool> mustFail = event == "ads dismiss"         ? std::optional(!b.interstitialShowing)
                                             : event == "ads handover"      ? std::optional(!b.bannerWaiting)
                                             : event == "ads complete-load" ? std::optional(!b.loadHeld)
                                                                            : std::nullopt;
        bool failed = false;
        for (const LineCapture::Line& line : lines) {
            const std::string& text = line.text;
            if (text.starts_with("error ")) {
                failed = true;
                // An error is accepted only where the state calls for it: "ads dismiss" with no
                // interstitial showing must fail, while an error from a "tick" is a violation.
                if (!mustFail.value_or(false)) return "\"" + event + "\" printed \"" + text + "\"";
            } else if (text == "quit back-key") {
                if (b.menuShown) return "the back key quit the app after the menu was shown";
            } else if (text == "quit confirm") {
                if (!b.onConfirm) return "the app quit on \"" + event + "\", not on the exit panel's confirm button";
            } else if (text.starts_with("ad banner load ") || text.starts_with("ad interstitial load ")) {
                if (!text.ends_with(kTags)) return "an advertising request without both tags: \"" + text + "\"";
            } else if (text == "ad interstitial shown") {
                if (m_interstitialOnScreen) return "a second interstitial shown while one is on screen";
                // Exactly 60 seconds passes. Shown at 10'000'000 and again at 69'999'999, the
                // difference is 59'999'999, reported as 59999 ms.
                if (m_lastShownUs && line.us - *m_lastShownUs < kInterstitialGapUs)
                    return "an interstitial shown " + std::to_string((line.us - *m_lastShownUs) / 1000) +
                           " ms after the last";
                m_interstitialOnScreen = true;
                m_lastShownUs = line.us;
                ++m_interstitials;
            } else if (text == "ad interstitial dismissed") {
                m_interstitialOnScreen = false;
            }
        }
        // The opposite case: a control with nothing to act on has to print an error.
        if (mustFail.value_or(false) && !failed) return "\"" + event + "\" succeeded with nothing to act on";
        return std::nullopt;
    }

    const ContentPack& m_pack;
    const BehaviourRegistry& m_registry;
    const MonkeyOptions& m_options;
    std::mt19937_64 m_random;
    LineCapture m_capture;
    std::ostream m_captured;
    std::unique_ptr<HeadlessSession> m_session;
    std::ofstream m_replay;              // the events since the app last started
    std::vector<std::string> m_pending;  // the rest of a drag
    bool m_menuShown = false;
    bool m_interstitialOnScreen = false;
    std::optional<std::int64_t> m_lastShownUs;
    // Counted at the restart, so a quit on the very last event is not included.
    int m_quits = 0;  // the app quit and started again
    int m_interstitials = 0;
    // Root frame numbers seen over the whole run; a restart does not empty this set or the next.
    std::set<int> m_screens;
    std::set<std::string> m_classes;
};

}  // namespace

int runMonkey(const ContentPack& pack, const BehaviourRegistry& registry, const MonkeyOptions& options,
              std::ostream& out) {
    Monkey monkey(pack, registry, options);
    return monkey.run(out);
}

}  // namespace huruf
