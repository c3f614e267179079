// Every class reachable: a crawler that starts at the main menu of the default pack and,
// breadth first, presses every visible button and clickable clip of each screen it reaches
// (the back key too), recording which behaviour classes were instantiated on the way; each
// page of a board with pages is explored and measured as a view of its screen. A
// registered class that no learner can reach is a class the default content forgot. On the
// way it measures every tap target and every text on stage as a landscape phone of 844 x 390
// CSS pixels shows them, the stage letterboxed into it: a target under 48 x 48 CSS pixels is
// too small for a child's finger, and a text under its role's size too small to read (the
// roles are the pack generator's, in its report: the letter, syllable or word being taught,
// other Arabic a child reads, the English line for the parent). It also reads every row of
// tap targets as Arabic is read: the first target of a row (in the order the content places
// them) must stand right of the second. And it listens: no step starts more than one voice
// (sound effects, named "fx_...", aside), and every screen but a lesson page, which narrates,
// starts a voice as it opens and holds a button that says it again, for a child who cannot
// read the screen yet.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/headless_session.h"
#include "platform/runtime/bounds.h"
#include "platform/runtime/clip.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

// Registered classes the default pack does not place, each with the reason.
//
// The root jump clips and Symbol90copy2_8 only ever run as a lesson's m01: the root's lesson
// frame 2 is the one step that plays a clip from its frame 2, and elsewhere they sit idle on
// frame 1. Each of the fifty lesson scenes holds one of the fifty narration classes as m01,
// each class once, so standing one of these there would take a lesson's narration away; a
// root jump clip would even skip the lesson, sending the learner on to another one.
const std::string kOnlyAsM01 = "runs only as a lesson's m01, where every lesson has its narration";
const std::map<std::string, std::string> kUnplacedOnPurpose = {
    {"Symbol90___2664", kOnlyAsM01},
    {"Symbol90__2_3285", kOnlyAsM01},
    {"Symbol90__3_3900", kOnlyAsM01},
    {"Symbol90__4_4488", kOnlyAsM01},
    {"Symbol90copy2_8", kOnlyAsM01},
};

// Frames run after each step, so that a jump lands (a lesson's frame 1 plays on to its
// frame 2, a root jump clip reaches its frame 3) before the next step is taken.
constexpr int kSettleFrames = 4;
// A screen is expanded only this many steps from the menu: deeper steps walk through a
// drill's questions or a board's entries, which place no classes of their own.
constexpr std::size_t kMaxDepth = 5;
// The phone the sizes are measured on: landscape, in CSS pixels.
constexpr double kPhoneWidth = 844, kPhoneHeight = 390;
// The smallest box, in CSS pixels, that a child's finger hits reliably.
constexpr double kMinTarget = 48;

// The smallest font size, in CSS pixels, of each role of text that the pack generator marks.
const std::map<std::string, double> kMinTextSize = {{"taught", 32}, {"child", 16}, {"parent", 11}};

// CSS pixels per stage pixel on the phone: the stage letterboxed into its screen.
double phoneScale(const StageConfig& stage) {
    return std::min(kPhoneWidth / stage.width, kPhoneHeight / stage.height);
}

// Symbol -> text -> role, from the pack generator's report.
using TextRoles = std::map<std::string, std::map<std::string, std::string>>;

TextRoles textRoles() {
    std::ifstream in(HURUF_PACK_REPORT);
    if (!in) {
        ADD_FAILURE() << "cannot read the pack's report " << HURUF_PACK_REPORT;
        return {};
    }
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    if (report.is_discarded() || !report.contains("textRoles")) {
        ADD_FAILURE() << HURUF_PACK_REPORT << " has no table of text roles";
        return {};
    }
    return report["textRoles"].get<TextRoles>();
}

// The smallest text of one role seen on the crawl.
struct Smallest {
    double size = 0;
    std::string what;
};
// How long a screen may take to say its first word, in frames: a second.
constexpr int kListenFrames = 24;
// The root's scenes from this one on are the lesson pages.
constexpr int kFirstLessonScene = 3;
// The class of the speaker button that says a screen's instruction again.
const std::string kSayAgain = "SayAgainButton";

class Crawler {
public:
    Crawler(const ContentPack& pack, const BehaviourRegistry& registry)
        : m_pack(pack), m_scale(phoneScale(pack.stage)), m_roles(textRoles()) {
        // The crawl's registry makes the same behaviours and notes each class's first use.
        for (const std::string& symbol : registry.symbols()) {
            m_registered.push_back(symbol);
            const BehaviourFactory factory = *registry.find(symbol);
            m_recording.add(symbol, [this, symbol, factory] {
                m_reached.emplace(symbol, m_where);
                return factory();
            });
        }
    }

    void crawl() {
        std::deque<std::vector<std::string>> queue{{}};
        {
            auto session = replay({});
            m_seen.insert(signature(*session));
            m_views.insert(signature(*session, true));
            m_screens.emplace_back();
            measureScreen(session->runtime().root(), "menu");
            readRows(session->runtime().root(), "menu");
            listenOnEntry(*session, "menu");
        }
        while (!queue.empty()) {
            const std::vector<std::string> steps = queue.front();
            queue.pop_front();
            if (steps.size() >= kMaxDepth) continue;
            std::vector<std::string> actions;
            {
                auto session = replay(steps);
                actions = actionsOn(session->runtime().root());
            }
            for (const std::string& action : actions) {
                std::vector<std::string> next = steps;
                next.push_back(action);
                auto session = replay(next);
                ++m_stepsTaken;
                countVoices(m_where);
                // A board's page is a view of its screen: measured and explored like a screen,
                // but the screen spoke when it opened, not on each page.
                const std::string seen = signature(*session);
                if (!m_views.insert(signature(*session, true)).second) continue;
                const bool newScreen = m_seen.insert(seen).second;
                if (!session->quit()) {
                    measureScreen(session->runtime().root(), m_where);
                    readRows(session->runtime().root(), m_where);
                }
                if (seen != "quit" && newScreen) {
                    m_screens.push_back(next);
                    listenOnEntry(*session, m_where);
                }
                queue.push_back(std::move(next));
            }
        }
    }

    const std::vector<std::string>& registered() const { return m_registered; }
    const std::map<std::string, std::string>& reached() const { return m_reached; }
    // Tap targets smaller than a child's fingertip on the phone, by symbol: their size in CSS
    // pixels and first screen.
    const std::map<std::string, std::string>& smallTargets() const { return m_small; }
    // Texts under their role's size on the phone, by symbol and text: role, size, screen.
    const std::map<std::string, std::string>& smallTexts() const { return m_smallTexts; }
    // The smallest text of each role, in CSS pixels on the phone.
    const std::map<std::string, Smallest>& smallestTexts() const { return m_smallest; }
    // Tap targets measured on every screen, those under the phone's size, and the screens they stand on.
    std::size_t targetsMeasured() const { return m_targetsMeasured; }
    std::size_t targetsTooSmall() const { return m_targetsTooSmall; }
    std::size_t screensWithSmallTargets() const { return m_screensWithSmall.size(); }
    double scale() const { return m_scale; }
    // Steps that started more than one voice at once, with the voices.
    const std::map<std::string, std::string>& crowdedSteps() const { return m_crowded; }
    // Rows whose first tap target stands left of the second: the two symbols and the screen.
    const std::map<std::string, std::string>& leftToRightRows() const { return m_leftToRight; }
    // Screens other than lesson pages that open without a voice, or without a button that
    // says it again: what is missing, by screen.
    const std::map<std::string, std::string>& silentScreens() const { return m_silent; }
    // How many screens other than lesson pages there are, and how many open with a voice.
    std::size_t screensToSpeak() const { return m_toSpeak; }
    std::size_t screensSpoken() const { return m_spoken; }
    std::size_t screens() const { return m_seen.size(); }
    // The steps from the menu that first reached each screen, the menu first.
    const std::vector<std::vector<std::string>>& screenSteps() const { return m_screens; }
    std::size_t stepsTaken() const { return m_stepsTaken; }

private:
    // A fresh run from start-up to the menu, then the steps.
    std::unique_ptr<HeadlessSession> replay(const std::vector<std::string>& steps) {
        m_where = "start-up";
        auto session = std::make_unique<HeadlessSession>(m_pack, m_recording, SimulatedAdOptions{}, m_discard);
        session->start();
        session->runLine("tick 63");
        m_where = "menu";
        for (std::size_t index = 0; index < steps.size(); ++index) {
            const std::string& step = steps[index];
            m_where += " > " + step;
            if (index + 1 == steps.size()) m_discard.str("");
            for (std::string line; const char c : step + "\n") {
                if (c != '\n') {
                    line += c;
                    continue;
                }
                session->runLine(line);
                line.clear();
            }
            session->runLine("tick " + std::to_string(kSettleFrames));
            if (session->quit()) break;
        }
        m_lastStep = m_discard.str();
        m_discard.str("");
        return session;
    }

    // What a screen is: where the root stands and which classes stand on stage; with
    // `pages`, also which page each board with pages shows.
    static std::string signature(HeadlessSession& session, bool pages = false) {
        if (session.quit()) return "quit";
        Clip& root = session.runtime().root();
        std::set<std::string> classes;
        collectClasses(root, classes, pages);
        std::string out = std::to_string(root.currentFrame());
        for (const std::string& name : classes) out += " " + name;
        return out;
    }

    static void collectClasses(const Clip& clip, std::set<std::string>& classes, bool pages = false) {
        if (const ClipBehaviour* behaviour = clip.behaviour()) {
            classes.insert(clip.symbol()->name);
            if (const std::optional<std::int32_t> page = behaviour->field("page"); pages && page)
                classes.insert(clip.symbol()->name + " page " + std::to_string(*page));
        }
        for (const Clip::Child& child : clip.children())
            if (const Clip* inner = child.object->asClip()) collectClasses(*inner, classes, pages);
    }

    // The steps a learner can take on this screen: every visible button or clip that
    // answers a click or a press, and the back key.
    static std::vector<std::string> actionsOn(const Clip& root) {
        std::vector<std::string> actions;
        walk(root, "", actions);
        actions.push_back("key back");
        return actions;
    }

    static void walk(const Clip& clip, const std::string& path, std::vector<std::string>& actions) {
        const auto& children = clip.children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const DisplayObject& object = *children[i].object;
            if (!object.visibleOnStage()) continue;
            const std::string here = path + stepTo(clip, i);
            if (object.bindingCount(EventType::Click) > 0 || object.kind() == ObjectKind::Button) {
                actions.push_back("click " + here);
            } else if (object.bindingCount(EventType::Press) > 0) {
                actions.push_back("press " + here + "\nrelease " + here);
            }
            if (const Clip* inner = object.asClip()) walk(*inner, here + "/", actions);
        }
    }

    // The box a tap lands in: a button's hit drawing when it has one, else what it draws.
    static std::optional<Box> touchBox(const DisplayObject& object) {
        const std::vector<Shape>& hit = object.symbol()->hit;
        if (object.kind() != ObjectKind::Button || hit.empty()) return boundsInParent(object);
        double left = hit[0].x, top = hit[0].y, right = left + hit[0].width, bottom = top + hit[0].height;
        for (const Shape& shape : hit) {
            left = std::min(left, shape.x);
            top = std::min(top, shape.y);
            right = std::max(right, shape.x + shape.width);
            bottom = std::max(bottom, shape.y + shape.height);
        }
        return Box{left, top, right - left, bottom - top};
    }

    void measureScreen(const Clip& root, const std::string& where) {
        measureTexts(root, m_scale, where);
        measureTargets(root, m_scale, m_scale, where);
    }

    // Every visible object that answers a tap, measured in the phone's CSS pixels.
    void measureTargets(const Clip& clip, double scaleX, double scaleY, const std::string& where) {
        for (const Clip::Child& child : clip.children()) {
            const DisplayObject& object = *child.object;
            if (!object.visibleOnStage()) continue;
            const bool target = object.bindingCount(EventType::Click) > 0 || object.bindingCount(EventType::Press) > 0 ||
                                object.kind() == ObjectKind::Button;
            if (target && object.symbol()) {
                // A button's hit drawing is in its own pixels; anything else's box is in its parent's.
                const bool own = object.kind() == ObjectKind::Button;
                const std::optional<Box> box = touchBox(object);
                const double width = box ? box->width * std::abs(scaleX * (own ? object.scaleX() : 1)) : 0;
                const double height = box ? box->height * std::abs(scaleY * (own ? object.scaleY() : 1)) : 0;
                ++m_targetsMeasured;
                if (width < kMinTarget || height < kMinTarget) {
                    ++m_targetsTooSmall;
                    m_screensWithSmall.insert(where);
                    if (!m_small.count(object.symbol()->name))
                        m_small.emplace(object.symbol()->name, std::to_string(int(width)) + " x " +
                                                                   std::to_string(int(height)) + " CSS px on " + where);
                }
            }
            if (const Clip* inner = object.asClip())
                measureTargets(*inner, scaleX * object.scaleX(), scaleY * object.scaleY(), where);
        }
    }

    // Every text standing on the screen, at its font size in the phone's CSS pixels: a
    // clip's shapes on its current frame, a button's drawing at rest, a text field's size.
    void measureTexts(const DisplayObject& object, double scale, const std::string& where) {
        const Symbol* symbol = object.symbol();
        if (!symbol) return;
        switch (object.kind()) {
            case ObjectKind::Text: checkText(*symbol, symbol->text, symbol->size * scale, where); break;
            case ObjectKind::Button:
                for (const Shape& shape : symbol->up)
                    if (shape.kind == ShapeKind::Text) checkText(*symbol, shape.text, shape.size * scale, where);
                break;
            case ObjectKind::Clip: {
                const Clip& clip = *object.asClip();
                for (const Item& item : symbol->items)
                    if (const Shape* shape = item.shape();
                        shape && shape->kind == ShapeKind::Text && shape->frames.covers(clip.currentFrame()))
                        checkText(*symbol, shape->text, shape->size * scale, where);
                for (const Clip::Child& child : clip.children())
                    if (child.object->visibleOnStage())
                        measureTexts(*child.object, scale * std::min(std::abs(child.object->scaleX()),
                                                                     std::abs(child.object->scaleY())),
                                     where);
                break;
            }
            case ObjectKind::Bitmap: break;
        }
    }

    void checkText(const Symbol& symbol, const std::string& text, double size, const std::string& where) {
        if (text.empty()) return;
        const std::string what = symbol.name + " \"" + text + "\"";
        const auto roles = m_roles.find(symbol.name);
        const auto role = roles == m_roles.end() ? std::map<std::string, std::string>::const_iterator{}
                                                 : roles->second.find(text);
        if (roles == m_roles.end() || role == roles->second.end()) {
            m_smallTexts.emplace(what, "without a role in the pack's report, on " + where);
            return;
        }
        const auto minimum = kMinTextSize.find(role->second);
        if (minimum == kMinTextSize.end()) {
            m_smallTexts.emplace(what, "of the unknown role \"" + role->second + "\", on " + where);
            return;
        }
        Smallest& smallest = m_smallest[role->second];
        if (smallest.what.empty() || size < smallest.size) smallest = {size, what + " on " + where};
        if (size < minimum->second) {
            std::ostringstream out;
            out << role->second << " text at " << std::fixed << std::setprecision(1) << size << " CSS px, under "
                << minimum->second << ", on " << where;
            m_smallTexts.emplace(what, out.str());
        }
    }

    // The voices the last step started, from the driver's `sound start` lines.
    void countVoices(const std::string& where) {
        std::istringstream lines(m_lastStep);
        std::string voices;
        int count = 0;
        for (std::string line; std::getline(lines, line);) {
            const std::string prefix = "sound start ";
            if (line.rfind(prefix, 0) != 0 || line.compare(prefix.size(), 3, "fx_") == 0) continue;
            ++count;
            voices += " " + line.substr(prefix.size());
        }
        if (count > 1) m_crowded.emplace(where, voices);
    }

    // A screen just reached, other than a lesson page: a voice starts as it opens (with the
    // last step or within a second of it: a letter clip speaks once its letter has grown), and
    // a say-again button stands on stage. The session plays on here, so this comes last.
    void listenOnEntry(HeadlessSession& session, const std::string& where) {
        Clip& root = session.runtime().root();
        const Scene* scene = root.currentScene();
        if (scene && scene->name.rfind("Scene ", 0) == 0 && std::atoi(scene->name.c_str() + 6) >= kFirstLessonScene)
            return;
        ++m_toSpeak;
        std::set<std::string> classes;
        collectClasses(root, classes);
        const bool button = classes.count(kSayAgain) != 0;
        session.runLine("tick " + std::to_string(kListenFrames));
        std::istringstream lines(m_lastStep + m_discard.str());
        m_discard.str("");
        bool voice = false;
        for (std::string line; std::getline(lines, line);) {
            const std::string prefix = "sound start ";
            if (line.rfind(prefix, 0) == 0 && line.compare(prefix.size(), 3, "fx_") != 0) voice = true;
        }
        if (voice) ++m_spoken;
        if (!voice || !button)
            m_silent.emplace(where, std::string(voice ? "" : "no voice") + (voice || button ? "" : " and ") +
                                        (button ? "" : "no say-again button"));
    }

    static bool isTarget(const DisplayObject& object) {
        return object.bindingCount(EventType::Click) > 0 || object.bindingCount(EventType::Press) > 0 ||
               object.kind() == ObjectKind::Button;
    }

    struct Placed {
        std::string symbol;
        Box box;  // on the stage
    };

    // The visible tap targets under `clip` with their boxes on the stage, in the order the
    // content places them (a parent's children bottom layer first, each before its own).
    static void collectTargets(const Clip& clip, double x, double y, double scaleX, double scaleY,
                               std::vector<Placed>& out) {
        for (const Clip::Child& child : clip.children()) {
            const DisplayObject& object = *child.object;
            if (!object.visibleOnStage()) continue;
            if (isTarget(object) && object.symbol()) {
                if (std::optional<Box> box = touchBox(object)) {
                    // A button's hit drawing is in its own pixels; anything else's box is in its parent's.
                    if (object.kind() == ObjectKind::Button)
                        box = Box{object.x() + box->x * object.scaleX(), object.y() + box->y * object.scaleY(),
                                  box->width * object.scaleX(), box->height * object.scaleY()};
                    out.push_back({object.symbol()->name,
                                   Box{x + box->x * scaleX, y + box->y * scaleY, box->width * scaleX, box->height * scaleY}});
                }
            }
            if (const Clip* inner = object.asClip())
                collectTargets(*inner, x + object.x() * scaleX, y + object.y() * scaleY, scaleX * object.scaleX(),
                               scaleY * object.scaleY(), out);
        }
    }

    // A row is the targets of one top edge and one height. Targets stacked on one place (the
    // buttons of a drill's later items under the current ones) count once.
    void readRows(const Clip& root, const std::string& where) {
        std::vector<Placed> targets;
        collectTargets(root, 0, 0, 1, 1, targets);
        std::map<std::pair<long, long>, std::vector<const Placed*>> rows;
        for (const Placed& target : targets)
            rows[{std::lround(target.box.y), std::lround(target.box.height)}].push_back(&target);
        for (const auto& [_, row] : rows) {
            const Placed* first = row.front();
            for (const Placed* next : row) {
                if (std::abs(next->box.x - first->box.x) < 1) continue;
                if (next->box.x > first->box.x)
                    m_leftToRight.emplace(first->symbol + " before " + next->symbol, where);
                break;
            }
        }
    }

    // The shortest path step that finds this child again: its instance name or its symbol
    // when they are the first of their kind, else its place.
    static std::string stepTo(const Clip& clip, std::size_t index) {
        const DisplayObject& object = *clip.children()[index].object;
        if (object.name() && clip.child(*object.name()) == &object) return *object.name();
        if (object.symbol()) {
            for (const Clip::Child& c : clip.children()) {
                if (c.object->symbol() == object.symbol()) {
                    if (c.object.get() == &object) return "@" + object.symbol()->name;
                    break;
                }
            }
        }
        return "#" + std::to_string(index + 1);
    }

    const ContentPack& m_pack;
    const double m_scale;  // CSS pixels per stage pixel on the phone
    const TextRoles m_roles;
    BehaviourRegistry m_recording;
    std::vector<std::string> m_registered;
    std::map<std::string, std::string> m_reached;  // class -> first steps that made it
    std::string m_where;
    std::set<std::string> m_seen;
    std::set<std::string> m_views;  // screens with the page each board shows
    std::vector<std::vector<std::string>> m_screens;
    std::map<std::string, std::string> m_small;
    std::map<std::string, std::string> m_smallTexts;
    std::map<std::string, Smallest> m_smallest;
    std::size_t m_targetsMeasured = 0, m_targetsTooSmall = 0;
    std::set<std::string> m_screensWithSmall;
    std::map<std::string, std::string> m_leftToRight;
    std::map<std::string, std::string> m_crowded;
    std::map<std::string, std::string> m_silent;
    std::size_t m_toSpeak = 0;
    std::size_t m_spoken = 0;
    std::string m_lastStep;
    std::size_t m_stepsTaken = 0;
    std::ostringstream m_discard;
};

// With HURUF_CRAWL_SCREENS=FILE set, the screens are written there for scripts/shots: one
// block a screen, the driver's script lines from the menu, each block ended by a blank line.
void writeScreens(const Crawler& crawler) {
    const char* file = std::getenv("HURUF_CRAWL_SCREENS");
    if (!file || !*file) return;
    std::ofstream out(file);
    for (const std::vector<std::string>& steps : crawler.screenSteps()) {
        out << "# menu";
        for (const std::string& step : steps) {
            std::string caption = step;
            for (char& c : caption)
                if (c == '\n') c = ',';
            out << " > " << caption;
        }
        out << "\n";
        for (const std::string& step : steps) out << step << "\ntick " << kSettleFrames << "\n";
        out << "\n";
    }
    ASSERT_TRUE(out.good()) << "cannot write " << file;
}

TEST(Crawler, EveryRegisteredClassIsReachedFromTheMenu) {
    const auto pack = defaultPack();
    Crawler crawler(*pack, appRegistry());
    crawler.crawl();
    writeScreens(crawler);

    std::cout << "crawler: " << crawler.screens() << " screens, " << crawler.stepsTaken() << " steps\n";
    std::cout << "on a " << kPhoneWidth << " x " << kPhoneHeight << " phone (" << crawler.scale()
              << " CSS px per stage px): " << crawler.targetsTooSmall() << " of " << crawler.targetsMeasured()
              << " tap targets under " << kMinTarget << " CSS px, on " << crawler.screensWithSmallTargets()
              << " screens\n";
    for (const auto& [role, smallest] : crawler.smallestTexts())
        std::cout << "smallest " << role << " text: " << std::fixed << std::setprecision(1) << smallest.size
                  << " CSS px, " << smallest.what << '\n';
    std::cout << std::left << std::setw(26) << "class" << "first reached by\n";
    for (const std::string& symbol : crawler.registered()) {
        auto it = crawler.reached().find(symbol);
        const auto excuse = kUnplacedOnPurpose.find(symbol);
        std::cout << std::setw(26) << symbol
                  << (it != crawler.reached().end()      ? it->second
                      : excuse != kUnplacedOnPurpose.end() ? "(not placed: " + excuse->second + ")"
                                                           : std::string("(never)"))
                  << '\n';
    }

    for (const std::string& symbol : crawler.registered()) {
        const bool reached = crawler.reached().count(symbol) != 0;
        const bool excused = kUnplacedOnPurpose.count(symbol) != 0;
        EXPECT_TRUE(reached || excused) << symbol << " is registered but no learner reaches it";
        EXPECT_FALSE(reached && excused) << symbol << " is reached now; take it off the list of exceptions";
    }
    for (const auto& [symbol, where] : crawler.smallTargets())
        ADD_FAILURE() << "tap target " << symbol << " is " << where << ", under " << kMinTarget << " x " << kMinTarget;
    for (const auto& [what, problem] : crawler.smallTexts()) ADD_FAILURE() << "text " << what << " is " << problem;
    for (const auto& [where, voices] : crawler.crowdedSteps())
        ADD_FAILURE() << where << " starts more than one voice:" << voices;
    for (const auto& [pair, where] : crawler.leftToRightRows())
        ADD_FAILURE() << "a row reads from the left: " << pair << " stands left of it, on " << where;
}

TEST(Crawler, EveryScreenButALessonSaysWhatToDoAndCanSayItAgain) {
    const auto pack = defaultPack();
    Crawler crawler(*pack, appRegistry());
    crawler.crawl();
    std::cout << "crawler: " << crawler.screensSpoken() << " of " << crawler.screensToSpeak()
              << " screens other than lessons open with a voice\n";
    for (const auto& [where, missing] : crawler.silentScreens()) ADD_FAILURE() << where << ": " << missing;
}

}  // namespace
}  // namespace huruf::test
