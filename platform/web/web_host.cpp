#include "platform/web/web_host.h"

#include "platform/host/ad_cards.h"
#include "platform/headless/object_path.h"
#include "platform/content/content_loader.h"
#include "platform/host/stage_fit.h"
#include "platform/runtime/bounds.h"
#include "platform/runtime/display_object.h"
#include "platform/web/page_imports.h"

namespace huruf {

// The app's debug log goes to the browser's console.
class WebHost::Log : public DebugLog {
public:
    void write(std::string_view message) override { huruf_page_log(std::string(message).c_str()); }
};

namespace {

std::vector<PackBlobEntry> filesOf(const std::string& blob) {
    auto files = readPackBlob(blob);
    if (!files) throw ContentError("pack.bin", "", "the pack's file is damaged or incomplete");
    return std::move(*files);
}

}  // namespace

WebHost::WebHost(std::string blob, const BehaviourRegistry& registry, SimulatedAdOptions ads)
    : m_blob(std::move(blob)),
      m_files(filesOf(m_blob)),
      m_pack(loadContentPackFromMemory(
          findInPackBlob(m_files, "content.json").value_or(std::string_view()), "pack.bin/content.json",
          [this](const std::string& path) { return findInPackBlob(m_files, path); })),
      m_log(std::make_unique<Log>()),
      m_sound(std::make_unique<WebSoundOutput>(*m_pack)),
      m_http([this](std::function<void()> work) { m_runtime->post(std::move(work)); }),
      m_registry(registry),
      m_adOptions(ads) {
    makeApp();
}

// A fresh app on the loaded pack: its runtime, its advertising SDK and a clock at 0.
void WebHost::makeApp() {
    m_runtime.reset();
    m_ads = std::make_unique<SimulatedAdSdk>(
        m_adOptions, m_clock, [this](std::function<void()> work) { m_runtime->post(std::move(work)); },
        [this](std::function<void()> work) { m_runtime->dispatch(work); }, [](const std::string&) {},
        [this](std::string_view why) { m_runtime->warn(why); });
    m_clock = StartedClock();
    m_runtime = std::make_unique<Runtime>(
        *m_pack, m_registry,
        Services{.clock = &m_clock,
                 .log = m_log.get(),
                 .sound = m_sound.get(),
                 .ads = m_ads.get(),
                 .http = &m_http,
                 .browser = &m_links,
                 .onQuit = [](QuitReason) { huruf_page_quit(); },
                 .onWarning = [](std::string_view message) { huruf_page_warn(std::string(message).c_str()); }});
    m_started = false;
    m_dirty = true;
    m_drawnTick = -1;
    m_pointerHeld = m_pressOnCard = false;
}

void WebHost::restart() {
    m_sound->stoppedAll(0);
    makeApp();
}

WebHost::~WebHost() = default;

void WebHost::start() {
    if (m_started) return;
    m_started = true;
    m_clock.begin();
    m_runtime->start();
    m_dirty = true;
}

bool WebHost::frame() {
    if (!m_started || m_runtime->hasQuit()) return false;
    m_runtime->advanceTo(m_clock.nowUs());
    if (!m_dirty && m_runtime->ticks() == m_drawnTick) return false;
    m_drawnTick = m_runtime->ticks();
    m_dirty = false;
    DisplayObject* over = hovered();
    DrawnButtons buttons;
    if (over && over->kind() == ObjectKind::Button) {
        if (!m_pointerHeld)
            buttons.over = over;
        else if (over->serial() == m_pressedSerial)
            buttons.down = over;
    }
    m_hand = false;
    for (const DisplayObject* o = over; o && !m_hand; o = o->parent())
        m_hand = o->kind() == ObjectKind::Button || o->handCursor();
    const bool interstitial = m_ads->interstitialState() == "showing";
    const StageConfig& stage = m_pack->stage;
    if (interstitial && m_pointerInside)
        m_hand = AdCards(*m_ads, stage.width, stage.height).closeBox().contains(m_pointerX, m_pointerY);
    m_list.build(m_runtime->root());
    const StageBox banner = AdCards(*m_ads, stage.width, stage.height).bannerBox();
    const StageBox close = AdCards(*m_ads, stage.width, stage.height).closeBox();
    return m_commands.write(m_list, buttons, m_ads->bannerState() == "shown" ? &banner : nullptr,
                            interstitial ? &close : nullptr);
}

DisplayObject* WebHost::hovered() const {
    if (!m_pointerInside && !m_pointerHeld) return nullptr;
    if (m_ads->interstitialState() == "showing") return nullptr;
    return m_runtime->hitTest(m_pointerX, m_pointerY);
}

void WebHost::setOutputSize(int width, int height) {
    m_fit = StageFit::of(m_pack->stage.width, m_pack->stage.height, width, height);
}

void WebHost::pointer(PagePointer phase, double outputX, double outputY) {
    m_dirty = true;  // the hovered button may have changed
    double x = 0, y = 0;
    m_fit.toStage(outputX, outputY, x, y);
    m_pointerX = x;
    m_pointerY = y;
    m_pointerInside = phase != PagePointer::Leave;
    if (phase == PagePointer::Leave || !m_started) return;
    const StageConfig& stage = m_pack->stage;
    if (m_ads->interstitialState() == "showing") {
        // The card takes every touch; its close button dismisses it.
        const bool onClose = AdCards(*m_ads, stage.width, stage.height).closeBox().contains(x, y);
        if (phase == PagePointer::Down) m_pressOnCard = onClose;
        if (phase == PagePointer::Up && m_pressOnCard && onClose) m_ads->dismiss();
        if (phase == PagePointer::Up) m_pressOnCard = false;
        m_pointerHeld = false;
        return;
    }
    if (phase == PagePointer::Down && m_ads->bannerState() == "shown" &&
        AdCards(*m_ads, stage.width, stage.height).bannerBox().contains(x, y))
        return;  // a touch on the test banner reaches nothing beneath it
    if (phase == PagePointer::Down) {
        m_pointerHeld = true;
        DisplayObject* target = m_runtime->hitTest(x, y);
        m_pressedSerial = target ? target->serial() : 0;
        m_runtime->pointerDown(x, y);
    } else if (phase == PagePointer::Up) {
        if (!m_pointerHeld) return;
        m_pointerHeld = false;
        m_pressedSerial = 0;
        m_runtime->pointerUp(x, y);
    } else {
        m_runtime->pointerMove(x, y);
    }
}

void WebHost::runTicks(int count) {
    m_runtime->advanceTo(m_runtime->tickTimeUs(m_runtime->ticks() + count));
    m_dirty = true;
}

bool WebHost::clickPath(const std::string& path) {
    DisplayObject* target = findByPath(m_runtime->root(), path);
    if (!target || !target->visibleOnStage()) return false;
    m_runtime->click(*target);
    m_dirty = true;
    return true;
}

std::optional<std::pair<double, double>> WebHost::middleOf(const std::string& path) {
    DisplayObject* target = findByPath(m_runtime->root(), path);
    if (!target || !target->visibleOnStage()) return std::nullopt;
    const auto box = boundsInParent(*target);
    if (!box) return std::nullopt;
    double x = box->x + box->width / 2, y = box->y + box->height / 2;
    for (const DisplayObject* o = target->parent(); o && o->parent(); o = o->parent()) {
        x = o->x() + o->scaleX() * x;
        y = o->y() + o->scaleY() * y;
    }
    return std::pair{x, y};
}

void WebHost::key(const std::string& name) {
    if (!m_started) return;
    m_dirty = true;
    const Key key = name == "back" ? Key::Back : name == "menu" ? Key::Menu : Key::Other;
    if (m_ads->interstitialState() == "showing") {
        // A full-screen advert takes the keys; back closes it, as on a phone.
        if (key == Key::Back) m_ads->dismiss();
        return;
    }
    m_runtime->keyDown(key, name);
}

}  // namespace huruf
