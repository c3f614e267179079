#include "platform/web/web_host.h"

#include "platform/host/calendar_day.h"
#include "platform/host/key_names.h"
#include "platform/headless/object_path.h"
#include "platform/content/content_loader.h"
#include "platform/runtime/bounds.h"
#include "platform/runtime/display_object.h"
#include "platform/web/page_imports.h"

#include <algorithm>
#include <cmath>

#include <zlib.h>

#include "platform/content/pack_in_parts.h"

namespace huruf {

// The app's debug log goes to the browser's console.
class WebHost::Log : public DebugLog {
public:
    // A string_view need not end in a zero byte, so the message is copied into a string before it
    // goes to the page as a C string.
    void write(std::string_view message) override { huruf_page_log(std::string(message).c_str()); }
};

namespace {

std::vector<PackBlobEntry> filesOf(std::string_view blob) {
    auto files = readPackBlob(blob);
    if (!files) throw ContentError("pack.bin", "/", "the pack's file is damaged or incomplete");
    return std::move(*files);
}

// A file of the first part from its deflated bytes (zlib's format), within the loader's
// bound on a file; `name` names it in messages.
std::string inflated(std::string_view deflated, const std::string& name) {
    constexpr std::size_t kLargest = std::size_t(64) << 20;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw ContentError("pack.bin", "/" + name, "cannot be inflated");
    std::string out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    z.avail_in = uInt(deflated.size());
    int result = Z_OK;
    while (result == Z_OK) {
        const std::size_t at = out.size();
        if (at >= kLargest) break;
        out.resize(std::min(kLargest, std::max<std::size_t>(at * 2, deflated.size() * 8)));
        z.next_out = reinterpret_cast<Bytef*>(out.data() + at);
        z.avail_out = uInt(out.size() - at);
        result = inflate(&z, Z_NO_FLUSH);
        out.resize(out.size() - z.avail_out);
    }
    inflateEnd(&z);
    if (result != Z_STREAM_END) throw ContentError("pack.bin", "/" + name, "is damaged or incomplete");
    return out;
}

// A canvas draws a text or a scaled picture at far more cost than a copy of its pixels, but
// fills a shape at less: the page keeps bitmaps of texts and pictures only, as many as its
// memory allows.
constexpr BitmapRules kPageBitmaps{.budget = 32u << 20, .shapes = false, .layerBudget = 16u << 20};

}  // namespace

WebHost::WebHost(std::unique_ptr<char[]> blob, std::size_t size, const BehaviourRegistry& registry,
                 SimulatedAdOptions ads)
    : m_blob(std::move(blob)),
      m_files(filesOf(std::string_view(m_blob.get(), size))),
      m_pack(loadPack()),
      m_log(std::make_unique<Log>()),
      m_sound(std::make_unique<WebSoundOutput>(*m_pack)),
      m_http([this](std::function<void()> work) { m_host->runtime().post(std::move(work)); }),
      m_registry(registry),
      m_adOptions(ads),
      m_planner(m_pack->stage.width, m_pack->stage.height, kPageBitmaps) {
    makeApp();
}

std::unique_ptr<ContentPack> WebHost::loadPack() {
    const auto table = findInPackBlob(m_files, "parts.txt.z");
    const auto deflated = findInPackBlob(m_files, "content.json.z");
    auto present = [this](const std::string& path) { return findInPackBlob(m_files, path); };
    if (!table || !deflated)
        return loadContentPackFromMemory(findInPackBlob(m_files, "content.json").value_or(std::string_view()),
                                         "pack.bin/content.json", present);
    m_parts = std::make_unique<PackParts>(inflated(*table, "parts.txt.z"), "pack.bin/parts.txt");
    m_wanted.assign(std::size_t(m_parts->count()), false);
    m_json = inflated(*deflated, "content.json.z");
    return loadContentPackInParts(m_json, "pack.bin/content.json", present,
                                  [this](const std::string& path) { return m_parts->facts(path); });
}

void WebHost::receivePart(int index, std::unique_ptr<char[]> bytes, std::size_t size, const char* digest) {
    if (!m_parts) throw ContentError("pack.bin", "/", "the pack comes whole, not in parts");
    m_parts->receive(index, std::move(bytes), size, digest, *m_pack);
    m_dirty = true;
}

void WebHost::want(const std::string& path) {
    const std::optional<int> part = m_parts->partOf(path);
    if (!part || m_parts->arrived(*part) || m_wanted[std::size_t(*part)]) return;
    m_wanted[std::size_t(*part)] = true;
    huruf_page_part_wanted(*part);
}

bool WebHost::settleWaiting() {
    bool missing = false;
    for (const std::string& id : m_commands.images()) {
        auto it = m_pack->images.find(id);
        if (it == m_pack->images.end() || it->second.later.empty()) continue;
        missing = true;
        want(it->second.later);
    }
    for (const std::string& path : m_sound->heldFiles()) {
        missing = true;
        want(path);
    }
    const bool changed = missing != m_host->waitCard().waiting();
    if (changed) m_host->waitForFiles(missing);
    // What was painted or kept while a picture had no pixels yet lacks it, and the display
    // list does not change as it comes (nor need the card, not drawn in a short wait, go
    // from over it): the frame after a wait paints everything afresh.
    if (changed && !missing) m_planner.forgetBitmaps(), m_planner.invalidate();
    // Once nothing waits, the sounds held start, after the app's sounds went on.
    if (!missing) m_sound->releaseHeld();
    return changed;
}

// A fresh app on the loaded pack through the host layer, and a clock at 0.
void WebHost::makeApp() {
    m_host.reset();
    m_clock = StartedClock();
    m_host = std::make_unique<AppHost>(
        *m_pack, m_registry, m_adOptions,
        AppHost::Outside{.clock = &m_clock,
                         .log = m_log.get(),
                         .sound = m_sound.get(),
                         .http = &m_http,
                         .browser = &m_links,
                         .onQuit = [](QuitReason) { huruf_page_quit(); },
                         .onWarning = [](std::string_view message) { huruf_page_warn(std::string(message).c_str()); },
                         .adLines = {},
                         .gateOutsideLinks = true,
                         .onLinkRefused = {},
                         .grownUpEntry = true,
                         .store = &m_store,
                         .today = calendarDay});
    m_started = false;
    m_dirty = true;
    m_drawnTick = -1;
    m_planner.invalidate();  // the canvas shows another app's picture
}

void WebHost::restart() {
    m_sound->stoppedAll(0);
    makeApp();
}

// Defined here because Log is complete only in this source, and destroying its unique_ptr needs
// the whole type.
WebHost::~WebHost() = default;

void WebHost::start() {
    if (m_started) return;
    m_started = true;
    m_clock.begin();
    m_host->start();
    // The card asking for the phone to be turned, and its voice, wait for the app: audio
    // starts with the same tap.
    m_host->screenSized(m_outputWidth, m_outputHeight);
    m_dirty = true;
}

bool WebHost::frame() {
    Runtime& runtime = m_host->runtime();
    if (!m_started || runtime.hasQuit()) return false;
    m_host->advanceTo(m_clock.nowUs());
    // The grown-up check's hold fills as time passes, ticks or not.
    const OutsideLinkGate* gate = m_host->linkGate();
    const bool checking = gate && gate->showing() && !m_host->paused();
    // The wait card is drawn a moment after the app paused for the files.
    const bool waitCard = m_host->waitCardDrawn();
    if (waitCard != m_waitCardDrawn) m_dirty = true;
    m_waitCardDrawn = waitCard;
    if (!m_dirty && !checking && runtime.ticks() == m_drawnTick) return false;
    m_drawnTick = runtime.ticks();
    m_dirty = checking;
    const FrameView view = m_host->frame();
    const bool changed = m_commands.write(m_planner.plan(view), view);
    // A picture of this frame still on its way puts the wait card up, and a part come takes
    // it down: the card is planned with the next frame, which is then due at once (planning
    // this one again would lose what the plan just told the page).
    if (m_parts && settleWaiting()) m_dirty = true;
    m_hand = view.handCursor;
    return changed;
}

bool WebHost::redraw(bool forget) {
    if (!m_started) return false;
    if (forget) m_planner.forgetBitmaps();
    m_planner.invalidate();
    const FrameView view = m_host->frame();
    return m_commands.write(m_planner.plan(view), view);
}

double WebHost::msUntilDue() {
    if (!m_started || m_host->runtime().hasQuit()) return -1;
    if (m_dirty) return 0;
    const std::optional<std::int64_t> due = m_host->nextDueUs();
    if (!due) return -1;
    // Due at 125000 us with the clock at 100000 gives 25 ms; a time already past gives 0, not a
    // negative that could be taken for the -1 of a still app.
    return std::max(0.0, double(*due - m_clock.nowUs()) / 1000.0);
}

std::optional<StageBox> WebHost::linkCheckHoldBox() const {
    const OutsideLinkGate* gate = m_host->linkGate();
    if (!gate || !gate->showing()) return std::nullopt;
    return gate->holdBox();
}

void WebHost::setOutputSize(int width, int height) {
    m_fit = StageFit::of(m_pack->stage.width, m_pack->stage.height, width, height);
    m_outputWidth = width;
    m_outputHeight = height;
    m_planner.setOutputSize(width, height);
    if (m_started) m_host->screenSized(width, height);
    m_dirty = true;
}

void WebHost::pointer(PagePointer phase, double outputX, double outputY, double ageMs) {
    m_dirty = true;  // the hovered button may have changed
    double x = 0, y = 0;
    m_fit.toStage(outputX, outputY, x, y);
    if (phase == PagePointer::Leave) {
        m_host->pointerLeft();
        return;
    }
    if (!m_started) return;
    // The event's own time on this clock: its age taken from the clock's now, so the two
    // clocks need not share an origin.
    const std::int64_t atUs = m_clock.nowUs() - std::int64_t(std::isfinite(ageMs) ? std::clamp(ageMs, 0.0, 1e9) * 1000 : 0);
    m_host->pointer(phase == PagePointer::Down     ? PointerPhase::Down
                    : phase == PagePointer::Up     ? PointerPhase::Up
                    : phase == PagePointer::Cancel ? PointerPhase::Cancel
                                                   : PointerPhase::Move,
                    x, y, atUs);
}

void WebHost::runTicks(int count) {
    Runtime& runtime = m_host->runtime();
    m_host->advanceTo(m_host->hostUs(runtime.tickTimeUs(runtime.ticks() + count)));
    m_dirty = true;
}

bool WebHost::clickPath(const std::string& path) {
    DisplayObject* target = findByPath(m_host->runtime().root(), path);
    if (!target || !target->visibleOnStage()) return false;
    m_host->runtime().click(*target);
    m_dirty = true;
    return true;
}

std::optional<std::pair<double, double>> WebHost::middleOf(const std::string& path) {
    DisplayObject* target = findByPath(m_host->runtime().root(), path);
    if (!target || !target->visibleOnStage()) return std::nullopt;
    const auto box = boundsInParent(*target);
    if (!box) return std::nullopt;
    double x = box->x + box->width / 2, y = box->y + box->height / 2;
    // The middle starts in the parent's coordinates, and each ancestor below the root adds its
    // scale and offset. A middle of (20, 20) in a parent at (300, 300) scaled by 5 becomes 300 + 5
    // * 20 = 400 both ways.
    for (const DisplayObject* o = target->parent(); o && o->parent(); o = o->parent()) {
        x = o->x() + o->scaleX() * x;
        y = o->y() + o->scaleY() * y;
    }
    return std::pair{x, y};
}

Key WebHost::key(const std::string& pageName) {
    const AppKey key = appKeyNamed(pageName);
    // Before the start the app hears nothing, but the page still learns what the key means.
    if (!m_started) return key.key;
    m_dirty = true;
    m_host->keyDown(key);
    return key.key;
}

}  // namespace huruf
