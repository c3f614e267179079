/*
 * Runs the driver's script lines against a hosted app and reports what happens as lines of text.
 * runLine splits off the first word and hands the rest to command, which looks up the handler in a
 * table; the handlers drive the runtime, the host or the simulated adverts. What the app does in
 * answer comes back through Output and the callbacks given to the host. Both kinds of line go
 * through print, which falls silent once the app has quit. Of the commands that move time, tick
 * and wait jump ahead, while settle follows the real clock.
 */
#include "platform/headless/headless_session.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <new>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/content/printable.h"
#include "platform/headless/object_json.h"
#include "platform/headless/object_path.h"
#include "platform/host/module_http_client.h"

namespace huruf {

namespace {

// The two caps also keep the time arithmetic small: a day is 86,400,000,000 microseconds, far
// inside 64 bits.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;
constexpr long long kMaxTicks = 10'000'000;

// Compact form, because a result must stay on one line. Invalid UTF-8 becomes U+FFFD; with the
// default handler dump would throw and the line would be lost.
std::string dumpJson(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Carriage returns count as blank too, so a script with Windows line ends reads the same.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Splits off the first word of `s`.
std::string_view firstWord(std::string_view& s) {
    // Trimming first means the word is empty only when nothing is left. From "  move 10  20" the
    // word is "move" and `s` becomes "10  20"; after the last word `s` is empty.
    s = trim(s);
    const auto space = s.find_first_of(" \t");
    const std::string_view word = s.substr(0, space);
    s = space == std::string_view::npos ? std::string_view() : trim(s.substr(space));
    return word;
}

// The whole text must be a finite number: "1.5x" fails because parsing stops before the end, and
// "inf" or "nan" by the last test. `out` may have been written even when the result is false, so
// callers must look at the result first.
bool parseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
#if defined(__EMSCRIPTEN__)
    // The web build's standard library has no from_chars for doubles: strtod, held to the
    // same decimal form (no leading space or plus sign, no hexadecimal).
    if (!(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '.') ||
        text.find_first_of("xX") != std::string_view::npos)
        return false;
    // strtod needs a terminating zero, which a view into the script line does not have.
    const std::string copy(text);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && std::isfinite(out);
#else
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
#endif
}

// Accepts a minus sign, so the caller has to check the range itself. "4.5" fails, since parsing
// stops at the point.
bool parseCount(std::string_view text, long long& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A link as one line of output: control characters percent-encoded, so a link with a line
// break in it cannot pass for two lines.
std::string printableLink(const std::string& url) {
    // Each control byte becomes a percent sign and two hex digits, high half first: a line feed,
    // 0x0A, comes out as %0A. Bytes from 0x80 up pass unchanged, so UTF-8 text stays whole.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// Prints the debug log, sounds, links and quitting as driver lines.
class HeadlessSession::Output : public DebugLog, public SoundOutput, public BrowserOpener {
public:
    // Made while the session is still under construction, so it may only store the reference here
    // and not call through it.
    explicit Output(HeadlessSession& session) : m_session(session) {}
    void write(std::string_view message) override { m_session.print("log " + std::string(message)); }
    // Only links the host layer's check passed come here; it tells the refused ones to refused().
    bool open(const std::string& url) override {
        m_session.print("open " + printableLink(url));
        return true;
    }
    void refused(const std::string& url) { m_session.print("open-refused " + printableLink(url)); }
    void started(const SoundAsset& sound, const SoundKey&) override { m_session.print("sound start " + sound.id); }
    void stoppedAll(int playing) override { m_session.print("sound stop-all " + std::to_string(playing)); }

private:
    HeadlessSession& m_session;
};

// A client passed in as `http` is borrowed and must outlive the session; without one the session
// makes its own, and m_ownHttp being set is how settleCommand knows it may ask for its problem.
// m_store exists only when a record file is named, and the later tests of m_store stand for that
// choice.
HeadlessSession::HeadlessSession(const ContentPack& pack, const BehaviourRegistry& registry,
                                 const SimulatedAdOptions& ads, std::ostream& out, PolledHttpClient* http,
                                 std::function<void(std::string_view)> onWarning,
                                 std::optional<std::string> recordFile)
    : m_out(out),
      m_output(std::make_unique<Output>(*this)),
      m_ownHttp(http ? nullptr : makeModuleHttpClient()),
      m_http(http ? http : m_ownHttp.get()),
      m_registry(registry),
      m_store(recordFile ? std::make_unique<FileRecordStore>(std::move(*recordFile)) : nullptr),
      m_host(pack, registry, ads,
             AppHost::Outside{.clock = &m_clock,
                              .log = m_output.get(),
                              .sound = m_output.get(),
                              .http = m_http,
                              .browser = m_output.get(),
                              .onQuit =
                                  [this](QuitReason reason) {
                                      print(reason == QuitReason::Confirm ? "quit confirm" : "quit back-key");
                                  },
                              .onWarning = std::move(onWarning),
                              .adLines = [this](const std::string& line) { print(line); },
                              .onLinkRefused = [this](const std::string& url) { m_output->refused(url); },
                              .store = m_store.get(),
                              .today = {}}),
      m_ads(m_host.ads()),
      m_runtime(m_host.runtime()) {
    if (m_store) m_host.keeper().onLine([this](const CornerLine& line) { print("keeping " + line.english); });
}

// Defined here because destroying m_output needs the complete Output class, which only this source
// file has.
HeadlessSession::~HeadlessSession() = default;

void HeadlessSession::print(const std::string& line) {
    // The quit line is the last one: what the quitting handler does after it shows nowhere.
    if (m_quitPrinted) return;
    // The flag is set after writing, so the first line printed once the runtime has quit still
    // comes out and the ones after it do not. printable is applied to the whole line here, so
    // callers pass their text as it is.
    m_out << printable(line) << '\n';
    m_quitPrinted = m_runtime.hasQuit();
}

// The result is always false, so a handler can report and fail in one step with `return
// error(...)`.
bool HeadlessSession::error(const std::string& text) {
    print("error " + text);
    return false;
}

void HeadlessSession::start() {
    m_host.start();
    // Keeping is switched on at each start with a record file, so a script need not begin with
    // `corner keep on`.
    if (m_store) m_host.keeper().setKeeping(true);
}

// False means that this line failed. Blank lines, `#` comments and lines after the app has quit
// count as successes and do nothing, so the rest of a script can be fed in without harm after a
// quit.
bool HeadlessSession::runLine(std::string_view line) {
    std::string_view rest = trim(line);
    if (rest.empty() || rest.starts_with('#') || m_runtime.hasQuit()) return true;
    const std::string_view name = firstWord(rest);
    try {
        const bool ok = command(name, rest);
        // Done after a command that reported an error too, since it may have changed things first:
        // settle can advance the app and still fail.
        m_host.keepRecord();
        return ok;
    } catch (const std::bad_alloc&) {
        throw;  // out of memory ends the run, not the line
    } catch (const std::exception& e) {
        return error(std::string(name) + ": " + e.what());
    }
}

bool HeadlessSession::command(std::string_view name, std::string_view rest) {
    using Run = bool (HeadlessSession::*)(std::string_view name, std::string_view rest);
    // Handlers that serve several words get the word as `name` and choose by it, so a new entry
    // for a shared handler needs a matching case there; pointerOn, for one, treats whatever is not
    // "click" or "press" as a release.
    static constexpr struct {
        std::string_view name;
        Run run;
    } kCommands[] = {
        {"tick", &HeadlessSession::tickCommand},     {"wait", &HeadlessSession::waitCommand},
        {"settle", &HeadlessSession::settleCommand}, {"click", &HeadlessSession::pointerOn},
        {"press", &HeadlessSession::pointerOn},      {"release", &HeadlessSession::pointerOn},
        {"clickat", &HeadlessSession::pointerAt},    {"down", &HeadlessSession::pointerAt},
        {"move", &HeadlessSession::pointerAt},       {"up", &HeadlessSession::pointerAt},
        {"key", &HeadlessSession::keyCommand},       {"ads", &HeadlessSession::adsCommand},
        {"state", &HeadlessSession::stateCommand},   {"get", &HeadlessSession::objectCommand},
        {"tree", &HeadlessSession::objectCommand},   {"shot", &HeadlessSession::shotCommand},
        {"corner", &HeadlessSession::cornerCommand},
    };
    for (const auto& command : kCommands)
        if (command.name == name) return (this->*command.run)(name, rest);
    return error("unknown command \"" + std::string(name) + "\"");
}

bool HeadlessSession::tickCommand(std::string_view, std::string_view rest) {
    // A bare `tick` is one frame.
    long long n = 1;
    if (!rest.empty() && (!parseCount(rest, n) || n < 0 || n > kMaxTicks))
        return error("bad frame count \"" + std::string(rest) + "\"");
    // The target is a tick's own time, not an amount of time added to the clock: at tick 10, `tick
    // 3` advances to the moment tick 13 is due.
    m_runtime.advanceTo(m_runtime.tickTimeUs(m_runtime.ticks() + n));
    return true;
}

// Seconds after a wait or settle command, or a negative number when they are bad.
double HeadlessSession::secondsOf(std::string_view rest, double byDefault) {
    // A negative default makes the seconds compulsory. `wait` passes -1, so with nothing after it
    // the empty text goes on to parseNumber, fails and is reported; `settle` passes 10 and gets
    // that back. The error is already printed when -1 is returned, so callers just return false.
    double seconds = byDefault;
    if (rest.empty() && byDefault >= 0) return seconds;
    if (!parseNumber(rest, seconds) || seconds < 0 || seconds > kMaxWaitSeconds) {
        error("bad seconds \"" + std::string(rest) + "\"");
        return -1;
    }
    return seconds;
}

std::int64_t HeadlessSession::afterSeconds(double seconds) const {
    // Rounded, not cut, so a product that lands a hair under a whole microsecond does not lose
    // one. With the clock at 2,000,000, 1.5 seconds gives 3,500,000.
    return m_clock.nowUs() + std::int64_t(std::llround(seconds * 1e6));
}

bool HeadlessSession::waitCommand(std::string_view, std::string_view rest) {
    const double seconds = secondsOf(rest, -1);
    if (seconds < 0) return false;
    m_runtime.advanceTo(afterSeconds(seconds));
    return true;
}

// Lets the app run until no callback is pending and no transfer is under way, or until the
// seconds, 10 by default, are used up. Running out of time is not an error: the result is false
// only for bad seconds or a failed HTTP client.
bool HeadlessSession::settleCommand(std::string_view, std::string_view rest) {
    const double seconds = secondsOf(rest, 10);
    if (seconds < 0) return false;
    using Wall = std::chrono::steady_clock;
    const auto started = Wall::now();
    const std::int64_t startUs = m_clock.nowUs();
    const std::int64_t limitUs = afterSeconds(seconds);
    auto wallUs = [&] {
        // Places real time on the session's clock: if that stood at 4,000,000 at the start, 250 ms
        // later this gives 4,250,000.
        return startUs + std::chrono::duration_cast<std::chrono::microseconds>(Wall::now() - started).count();
    };
    bool failed = false;
    while (!m_runtime.hasQuit()) {
        // Polled before the test for pending work, so a transfer that finishes now can hand over
        // its result before the loop decides that all is quiet.
        m_http->poll();
        if (m_ownHttp && !m_ownHttp->problem().empty() && !m_httpProblemTold) {
            // The transfers failed for want of the client: said once, as this line's error.
            m_httpProblemTold = true;
            // The loop goes on after this, so callbacks already waiting still get their turn;
            // `failed` carries the error to the result.
            error("settle: " + m_ownHttp->problem());
            failed = true;
        }
        const bool pending = m_runtime.hasPendingCallbacks();
        if (!pending && !m_http->transfersUnderWay()) break;
        // The loop runs in real time: the clock follows the wall and never passes it, so a
        // delivered event waits for the tick due at its time, as in the window, and the
        // network's own deadlines fall where they would there.
        const std::int64_t nowUs = std::min(wallUs(), limitUs);
        // The clock is only ever moved forward here; a pass within the same microsecond leaves it
        // alone.
        if (nowUs > m_clock.nowUs()) m_runtime.advanceTo(nowUs);
        // Checked after advancing, so the ticks due up to the limit have run before the loop ends.
        if (nowUs >= limitUs || m_runtime.hasQuit()) break;
        const std::int64_t nextTickUs = m_runtime.tickTimeUs(m_runtime.ticks() + 1);
        // Time left until the next tick or the limit, whichever is nearer. It is 0 when that
        // moment has passed, and at most one second, so the loop comes round again at least that
        // often to poll.
        const std::int64_t waitUs = std::clamp<std::int64_t>(std::min(nextTickUs, limitUs) - wallUs(), 0, 1'000'000);
        if (m_http->transfersUnderWay()) {
            // The time between frames is spent waiting for the network.
            m_http->waitForActivity(int(std::max<std::int64_t>(waitUs / 1000, 1)));
        } else if (m_runtime.hasPendingCallbacks() && waitUs > 0) {
            // Sleeps only while callbacks are pending. With none left and no transfer, the loop
            // goes straight round to the test that ends it.
            std::this_thread::sleep_for(std::chrono::microseconds(waitUs));
        }
    }
    return !failed;
}

bool HeadlessSession::keyCommand(std::string_view, std::string_view rest) {
    if (rest.empty()) return error("key needs a name");
    // The match is exact, so "Back" is Key::Other. The name is passed along as well, which is what
    // tells the other keys apart.
    const Key key = rest == "back" ? Key::Back : rest == "menu" ? Key::Menu : Key::Other;
    m_runtime.keyDown(key, rest);
    return true;
}

bool HeadlessSession::stateCommand(std::string_view, std::string_view) {
    printState();
    return true;
}

// `get` and `tree` differ in the word that starts the line and in the flag given to objectJson,
// true for `tree`.
bool HeadlessSession::objectCommand(std::string_view name, std::string_view path) {
    DisplayObject* object = findByPath(m_runtime.root(), path);
    if (!object) return error("no object at " + std::string(path));
    print(std::string(name == "get" ? "object " : "tree ") + dumpJson(objectJson(*object, name == "tree")));
    return true;
}

bool HeadlessSession::pointerOn(std::string_view name, std::string_view path) {
    DisplayObject* object = findByPath(m_runtime.root(), path);
    if (!object) return error("no object at " + std::string(path));
    // Hidden objects are refused before any event is sent, so a script cannot press what is not
    // showing.
    if (!object->visibleOnStage()) return error("not visible " + std::string(path));
    if (name == "click")
        m_runtime.click(*object);
    else if (name == "press")
        m_runtime.press(*object);
    else
        m_runtime.release(*object);
    return true;
}

bool HeadlessSession::pointerAt(std::string_view name, std::string_view rest) {
    // firstWord leaves the remainder in `rest`, which must be the y value and nothing more: "10
    // 20" gives 10 and 20, while "10 20 30" fails because "20 30" is not one number.
    const std::string_view xs = firstWord(rest);
    double x = 0, y = 0;
    if (!parseNumber(xs, x) || !parseNumber(rest, y))
        return error("bad coordinates \"" + std::string(xs) + " " + std::string(rest) + "\"");
    if (name == "clickat") {
        // Down and up follow at the same point with no tick asked for in between. Unlike `click`,
        // which names an object, this goes through the host by position.
        m_host.appPointer(PointerPhase::Down, x, y);
        m_host.appPointer(PointerPhase::Up, x, y);
    } else {
        const PointerPhase phase = name == "down" ? PointerPhase::Down : name == "move" ? PointerPhase::Move : PointerPhase::Up;
        m_host.appPointer(phase, x, y);
    }
    return true;
}

// The actions return whether there was something to act on. With `||`, a true result ends the line
// as a success, and a false one prints the error, whose own false becomes the result.
bool HeadlessSession::adsCommand(std::string_view, std::string_view rest) {
    const std::string_view verb = firstWord(rest);
    if (verb == "handover") return m_ads.handOverBanner() || error("ads handover: no banner is waiting");
    if (verb == "complete-load") return m_ads.completeHeldLoad() || error("ads complete-load: no load is held");
    if (verb == "dismiss") return m_ads.dismiss() || error("ads dismiss: no interstitial is showing");
    if (verb == "loads") {
        // By now `rest` holds only what follows the verb, so an outcome with extra words after it
        // is looked up whole.
        const auto outcome = loadOutcomeNamed(rest);
        if (!outcome) return error("ads loads: expected ok, fail or hold");
        m_ads.setLoadOutcome(*outcome);
        return true;
    }
    if (verb == "show-fails") {
        if (rest != "on" && rest != "off") return error("ads show-fails: expected on or off");
        m_ads.setShowFails(rest == "on");
        return true;
    }
    return error("unknown ads command \"" + std::string(verb) + "\"");
}

void HeadlessSession::printState() {
    Clip& root = m_runtime.root();
    const ClipBehaviour* behaviour = root.behaviour();
    // Gives null both when the root has no behaviour and when the behaviour has no value for the
    // name, so the key is on the line either way.
    auto field = [&](const char* name) {
        const auto value = behaviour ? behaviour->field(name) : std::nullopt;
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    };
    nlohmann::ordered_json j;
    j["tick"] = m_runtime.ticks();
    // Whole milliseconds, cut down: 1,999 microseconds show as 1.
    j["ms"] = m_clock.nowUs() / 1000;
    const Scene* scene = root.currentScene();
    j["scene"] = scene ? nlohmann::ordered_json(scene->name) : nlohmann::ordered_json(nullptr);
    // Counted within the current scene, whereas "global" below is the frame on the whole timeline.
    j["frame"] = root.frameInScene();
    j["global"] = root.currentFrame();
    j["playing"] = root.isPlaying();
    j["banner"] = m_ads.bannerState();
    j["interstitial"] = m_ads.interstitialState();
    // Assigning to a key that is already there replaces its value, so a reported field must not
    // share a name with the fixed keys. The ordered JSON type keeps the keys in the order they are
    // first set here.
    for (const std::string& name : m_registry.reportedFields()) j[name] = field(name.c_str());
    j["sounds"] = m_runtime.sounds().playing();
    print("state " + dumpJson(j));
}

}  // namespace huruf
