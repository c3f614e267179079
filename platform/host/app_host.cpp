#include "platform/host/app_host.h"

#include <algorithm>

#include "platform/host/offline_mark.h"

namespace huruf {

namespace {
constexpr std::int64_t kMicrosecondsADay = 86'400'000'000;
// The root's scene whose first frame is the main menu.
constexpr std::string_view kMenuScene = "Scene 1";
// The exit panel stands over the menu; while it shows, the menu is not what the family sees.
constexpr std::string_view kExitPanel = "ExitClipe";
}

AppHost::AppHost(const ContentPack& pack, const BehaviourRegistry& registry, const SimulatedAdOptions& ads,
                 Outside outside)
    : m_clock(*outside.clock),
      m_sound(outside.sound),
      m_ads(
          ads, m_clock, [this](std::function<void()> work) { m_runtime.post(std::move(work)); },
          [this](std::function<void()> work) { m_runtime.dispatch(work); },
          outside.adLines ? std::move(outside.adLines) : [](const std::string&) {},
          [this](std::string_view why) { m_runtime.warn(why); }),
      m_gate(outside.gateOutsideLinks && outside.browser
                 ? std::make_unique<OutsideLinkGate>(*outside.browser, m_clock, pack.stage.width,
                                                     pack.stage.height)
                 : nullptr),
      m_checked(!m_gate && outside.browser
                    ? std::make_unique<CheckedLinks>(*outside.browser, std::move(outside.onLinkRefused))
                    : nullptr),
      m_learner(outside.today ? std::move(outside.today)
                              : std::function<int()>([this] { return int(m_clock.nowUs() / kMicrosecondsADay); })),
      m_keeper(m_learner, outside.store),
      m_chooser(m_learner, pack.stage.width, pack.stage.height),
      m_corner(m_clock, m_keeper, pack.stage.width, pack.stage.height),
      m_grownUpEntry(outside.grownUpEntry),
      m_runtime(pack, registry,
                Services{.clock = &m_clock,
                         .log = outside.log,
                         .sound = outside.sound,
                         .ads = &m_ads,
                         .http = outside.http,
                         .browser = m_gate ? static_cast<BrowserOpener*>(m_gate.get()) : m_checked.get(),
                         .onQuit = std::move(outside.onQuit),
                         .onWarning = std::move(outside.onWarning),
                         .learner = &m_learner}),
      m_cards(m_ads, pack.stage.width, pack.stage.height),
      m_turn(pack.stage.width, pack.stage.height),
      m_wait(pack.stage.width, pack.stage.height) {
    const auto voice = pack.sounds.find(TurnCard::kVoiceId);
    if (voice != pack.sounds.end()) m_turnVoice = &voice->second;
}

void AppHost::start() {
    m_keeper.start();
    if (m_grownUpEntry) m_chooser.showIfMany();
    // The app waits under the children's pictures: its intro plays for the child chosen.
    settlePause();
    m_runtime.start();
}

void AppHost::advanceTo(std::int64_t nowUs) {
    if (paused()) {
        if (m_sound) m_sound->poll();  // the card's voice may wait for its samples
        return;
    }
    m_runtime.advanceTo(m_clock.appUs(nowUs));
    if (m_gate) m_gate->advance();
    m_corner.advance();
    m_keeper.keepIfChanged();
}

bool AppHost::menuShows() {
    const Clip& root = m_runtime.root();
    const Scene* scene = root.currentScene();
    if (!scene || scene->name != kMenuScene || root.frameInScene() != 1) return false;
    const DisplayObject* panel = root.child(kExitPanel);
    return !(panel && panel->visible());
}

void AppHost::screenSized(int width, int height) {
    if (width <= 0 || height <= 0) return;
    const bool wanted = TurnCard::wantedOn(width, height);
    if (wanted == m_turn.showing()) return;
    if (wanted) {
        // A press under way no longer stands: the card takes the pointer from here on.
        pointer(PointerPhase::Cancel, -1, -1);
        m_turn.show(true);
        settlePause();
        if (m_sound && m_turnVoice) m_sound->startHostSound(*m_turnVoice);
        return;
    }
    m_turn.show(false);
    if (m_sound) m_sound->stopHostSound();
    settlePause();
}

void AppHost::waitForFiles(bool waiting) {
    if (waiting == m_wait.waiting()) return;
    if (waiting) pointer(PointerPhase::Cancel, -1, -1);
    m_wait.wait(waiting, m_clock.hostNowUs());
    settlePause();
}

void AppHost::settlePause() {
    const bool wanted = m_turn.showing() || m_wait.waiting() || m_chooser.showing();
    if (wanted == paused()) return;
    if (wanted) {
        m_clock.pause();
        if (m_sound) m_sound->setPaused(true);
        return;
    }
    if (m_sound) m_sound->setPaused(false);
    m_clock.resume();
}

void AppHost::pointer(PointerPhase phase, double x, double y, std::optional<std::int64_t> atUs) {
    if (m_turn.showing() || m_wait.waiting()) {
        if (phase == PointerPhase::Cancel)
            m_pointer.leave();
        else
            m_pointer.moveTo(x, y);
        m_pointer.release();
        return;
    }
    const std::int64_t at = atUs ? m_clock.appUs(*atUs) : m_clock.nowUs();
    if (m_chooser.takesPointer(phase, x, y)) {
        m_pointer.moveTo(x, y);
        if (!m_chooser.showing()) settlePause();  // a child was chosen
        return;
    }
    if ((m_gate && m_gate->takesPointer(phase, x, y, at)) || m_cards.takesPointer(phase, x, y) || m_corner.takesPointer(phase, x, y, at, m_grownUpEntry && menuShows())) {
        if (phase == PointerPhase::Cancel)
            m_pointer.leave();
        else
            m_pointer.moveTo(x, y);
        m_pointer.release();  // a card holds nothing of the app's
        return;
    }
    if (phase == PointerPhase::Cancel) {
        m_pointer.leave();
        m_runtime.pointerCancel();
        return;
    }
    // A release without its press (the press went to a card) is not the app's.
    if (phase == PointerPhase::Up && !m_pointer.held()) {
        m_pointer.moveTo(x, y);
        return;
    }
    appPointer(phase, x, y);
}

void AppHost::appPointer(PointerPhase phase, double x, double y) {
    m_pointer.moveTo(x, y);
    switch (phase) {
        case PointerPhase::Down: {
            m_runtime.pointerDown(x, y);
            const DisplayObject* target = m_runtime.pressTarget();
            m_pointer.press(target ? target->serial() : 0);
            break;
        }
        case PointerPhase::Move: m_runtime.pointerMove(x, y); break;
        case PointerPhase::Up:
            m_pointer.release();
            m_runtime.pointerUp(x, y);
            break;
        case PointerPhase::Cancel:
            m_pointer.leave();
            m_runtime.pointerCancel();
            break;
    }
}

void AppHost::keyDown(const AppKey& key) {
    if (m_turn.showing() || m_wait.waiting()) return;  // the card takes every key
    if ((m_gate && m_gate->takesKey(key.key)) || m_chooser.showing() || m_corner.takesKey(key.key) ||
        m_cards.takesKey(key.key))
        return;
    m_runtime.keyDown(key.key, key.name);
}

FrameView AppHost::frame() {
    FrameView view;
    view.list = &m_runtime.stageList();
    view.overlay = m_cards.overlay();
    if (m_turn.showing() || m_wait.waiting()) {
        if (m_gate) view.overlay.add(m_gate->overlay());
        view.overlay.add(m_wait.overlay(m_clock.hostNowUs()));
        view.overlay.add(m_turn.overlay());
        return view;  // the card hides the stage from the pointer
    }
    if (m_gate && m_gate->showing()) {
        view.overlay.add(m_gate->overlay());
        const bool onButton = m_gate->holdBox().contains(m_pointer.x(), m_pointer.y()) ||
                              m_gate->cancelBox().contains(m_pointer.x(), m_pointer.y());
        view.handCursor = m_pointer.onStage() && onButton;
        return view;  // the card hides the stage from the pointer
    }
    if (m_chooser.showing()) {
        Overlay chooser = m_chooser.overlay();
        chooser.add(view.overlay);
        view.overlay = std::move(chooser);
        view.handCursor = m_pointer.onStage();
        return view;  // the card hides the stage from the pointer
    }
    const bool entry = m_grownUpEntry && menuShows();
    const bool cornerOpen = m_corner.showing() != GrownUpCorner::Showing::Nothing;
    if (cornerOpen || entry) {
        // Under the test cards, which stand over everything the app shows.
        Overlay corner = m_corner.overlay(entry);
        if (!m_keptOffline && m_corner.showing() == GrownUpCorner::Showing::Page)
            corner.add(offlineLine(m_runtime.pack().stage.width, m_runtime.pack().stage.height));
        else if (!m_keptOffline && entry && !cornerOpen)
            corner.add(offlineMark(m_corner.entryBox()));
        corner.add(view.overlay);
        view.overlay = std::move(corner);
    }
    if (const auto hand = m_cards.handAt(m_pointer.x(), m_pointer.y())) {
        view.handCursor = m_pointer.onStage() && *hand;
        return view;  // the card hides the stage from the pointer
    }
    const bool cornerAnswers = m_corner.answersAt(m_pointer.x(), m_pointer.y(), entry);
    if (cornerOpen || cornerAnswers) {
        view.handCursor = m_pointer.onStage() && cornerAnswers;
        return view;  // the corner's page or its way in hides the stage from the pointer
    }
    const DisplayObject* hovered = m_pointer.hovered(*view.list);
    view.buttons = m_pointer.buttons(hovered);
    view.handCursor = PointerState::handOver(hovered);
    return view;
}

std::optional<std::int64_t> AppHost::nextDueUs() {
    // The cards stand still, and the app with them; the wait card is drawn after a moment.
    if (paused()) return m_wait.dueUs(m_clock.hostNowUs());
    std::optional<std::int64_t> due;
    // Ticks matter only while a clip moves, a sound plays or a callback waits for one;
    // otherwise a tick would change nothing and the loop sleeps through it.
    if (m_runtime.stageList().anyClipPlays() || m_runtime.hasPendingCallbacks() ||
        m_runtime.sounds().playingCount() > 0)
        due = m_runtime.tickTimeUs(m_runtime.ticks() + 1);
    for (const auto next :
         {m_runtime.timers().nextDueUs(), m_gate ? m_gate->nextDueUs() : std::nullopt, m_corner.nextDueUs()})
        if (next) due = due ? std::min(*due, *next) : *next;
    if (due) due = m_clock.hostUs(*due);
    return due;
}

}  // namespace huruf
