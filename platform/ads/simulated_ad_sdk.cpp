/*
 * Plays the part of an advertising SDK without displaying anything: it prints lines, flips flags
 * and emits events. The SDK object, its banner and its interstitials share one State, so a setting
 * changed on the SDK reaches adverts already made. An interstitial goes through load, a posted
 * result, show and dismiss, and needs a new load for the next show. Load results and show events
 * are posted rather than delivered inside the call, while banner handover, held loads and
 * dismissals go through dispatch.
 */
#include "platform/ads/simulated_ad_sdk.h"

#include <stdexcept>

#include "platform/ads/interstitial_pacing.h"

namespace huruf {

namespace {

const char* boolText(bool value) { return value ? "true" : "false"; }

}  // namespace

// Where the latest load stands; an advert on screen is apart from it, since a load may
// be requested, and end, while one is showing.
enum class InterstitialPhase { Idle, Loading, Loaded, Failed };

// Held by shared_ptr from the SDK and from each advert, so an advert the app still owns keeps
// working on valid state after the SDK object is gone.
struct SimulatedAdSdk::State {
    SimulatedAdOptions options;
    const Clock* clock = nullptr;
    Post post;
    Dispatch dispatch;
    Print print;
    Warn warn;
    InterstitialPacing pacing;
    RequestConfiguration applied;  // the configuration in force for requests
    bool bannerHandedOver = false;
    bool bannerShown = false;
    // Non-empty exactly while a banner has been asked for and not yet handed over.
    std::function<void(std::shared_ptr<BannerView>)> pendingHandover;
    std::shared_ptr<BannerView> banner;
    // Weak, so that the app alone decides how long an interstitial lives.
    std::weak_ptr<class SimInterstitial> interstitial;
    int interstitialsCreated = 0;
    bool showFails = false;
    bool holding = false;  // a held load waits for complete-load

    // Begins with a space because it is appended to a line, as in "unit=x child-directed=true
    // under-age-of-consent=false".
    std::string tags() const {
        return std::string(" child-directed=") + boolText(applied.tagForChildDirectedTreatment) +
               " under-age-of-consent=" + boolText(applied.tagForUnderAgeOfConsent);
    }
};

// Keeps its visibility in the shared state, where bannerState() reads it; size and alignment have
// no effect.
class SimBanner : public BannerView {
public:
    explicit SimBanner(std::shared_ptr<SimulatedAdSdk::State> state) : m_state(std::move(state)) {}
    void setUnitId(const std::string& unitId) override { m_unitId = unitId; }
    void setSize(BannerSize) override {}
    void setAlignment(HorizontalAlign, VerticalAlign) override {}
    void load(const AdRequest&) override { m_state->print("ad banner load unit=" + m_unitId + m_state->tags()); }
    void show() override { m_state->bannerShown = true; }
    void hide() override { m_state->bannerShown = false; }

private:
    std::shared_ptr<SimulatedAdSdk::State> m_state;
    std::string m_unitId;
};

class SimInterstitial : public Interstitial, public std::enable_shared_from_this<SimInterstitial> {
public:
    explicit SimInterstitial(std::shared_ptr<SimulatedAdSdk::State> state) : m_state(std::move(state)) {}

    void setUnitId(const std::string& unitId) override { m_unitId = unitId; }

    void load(const AdRequest&) override {
        m_state->print("ad interstitial load unit=" + m_unitId + m_state->tags());
        m_phase = InterstitialPhase::Loading;
        // Read once here, so changing the outcome later affects the next load and not this one.
        const auto outcome = m_state->options.loads;
        if (outcome == LoadOutcome::Hold) {
            ++m_attempts;  // an earlier load still under way no longer completes this one
            m_state->holding = true;
            return;
        }
        // Clears a hold left by an earlier load, so that completeHeldLoad() cannot finish this one
        // ahead of its posted result.
        m_state->holding = false;
        // A weak reference keeps the posted task from prolonging the advert's life; if the app has
        // let go of it, the result is dropped silently.
        std::weak_ptr<SimInterstitial> self = shared_from_this();
        // Numbers the load so that the newest one wins. If loads 1 and 2 are requested before
        // either result arrives, the first task finds m_attempts at 2 and does nothing.
        const std::uint64_t attempt = ++m_attempts;
        m_state->post([self, attempt, outcome] {
            if (auto ad = self.lock(); ad && ad->m_attempts == attempt) ad->finishLoad(outcome == LoadOutcome::Ok);
        });
    }

    bool isLoaded() const override { return m_phase == InterstitialPhase::Loaded; }

    // Calling this without a loaded advert, or with one on screen, throws at once. A show that is
    // refused for pacing or told to fail returns normally and reports FailedToShow later.
    void show() override {
        if (m_phase != InterstitialPhase::Loaded) throw std::runtime_error("interstitial not loaded");
        if (m_onScreen) throw std::runtime_error("an interstitial is already on screen");
        std::weak_ptr<SimInterstitial> self = shared_from_this();
        // The event and its line arrive at the next tick, as every platform callback does.
        const std::int64_t nowUs = m_state->clock->nowUs();
        const std::optional<std::string> refusal = m_state->pacing.refusal(nowUs);
        if (refusal) m_state->warn(*refusal);
        if (m_state->showFails || refusal) {
            // A failed show also uses up the loaded advert. The pacing is not told of it, so the
            // gap still counts from the last show that succeeded.
            m_phase = InterstitialPhase::Idle;
            m_state->post([self] {
                if (auto ad = self.lock()) ad->report("ad interstitial show-failed", EventType::FailedToShow);
            });
            return;
        }
        // The loaded advert is used up; the next one needs a load of its own.
        m_phase = InterstitialPhase::Idle;
        // Set before the Shown event is delivered, so interstitialState() already says "showing"
        // in between.
        m_onScreen = true;
        // The minute runs from this call, not from the dismissal.
        m_state->pacing.shown(nowUs);
        m_state->post([self] {
            if (auto ad = self.lock()) ad->report("ad interstitial shown", EventType::Shown);
        });
    }

    // Emits no event; a caller learns the result by asking isLoaded().
    void finishLoad(bool loaded) {
        m_phase = loaded ? InterstitialPhase::Loaded : InterstitialPhase::Failed;
        m_state->print(loaded ? "ad interstitial loaded" : "ad interstitial load-failed");
    }

    bool completeHeld() {
        // The hold flag is shared by all interstitials while the phase belongs to this one, so
        // both are checked: a newly created advert does not complete a hold left by its
        // predecessor.
        if (!m_state->holding || m_phase != InterstitialPhase::Loading) return false;
        m_state->holding = false;
        ++m_attempts;
        finishLoad(true);
        return true;
    }

    bool dismiss() {
        if (!m_onScreen) return false;
        // Cleared before the event goes out, so a listener that shows the next advert is not told
        // that one is still on screen.
        m_onScreen = false;
        m_state->print("ad interstitial dismissed");
        emitEvent(EventType::Dismissed);
        return true;
    }

    InterstitialPhase phase() const { return m_phase; }
    bool onScreen() const { return m_onScreen; }

private:
    void report(const char* line, EventType type) {
        m_state->print(line);
        emitEvent(type);
    }
    void emitEvent(EventType type) {
        Event event(type);
        emit(event);
    }

    std::shared_ptr<SimulatedAdSdk::State> m_state;
    std::string m_unitId;
    InterstitialPhase m_phase = InterstitialPhase::Idle;
    bool m_onScreen = false;
    std::uint64_t m_attempts = 0;
};

// Matches the exact lower-case words; any other text gives nullopt.
std::optional<LoadOutcome> loadOutcomeNamed(std::string_view name) {
    if (name == "ok") return LoadOutcome::Ok;
    if (name == "fail") return LoadOutcome::Fail;
    if (name == "hold") return LoadOutcome::Hold;
    return std::nullopt;
}

SimulatedAdSdk::SimulatedAdSdk(SimulatedAdOptions options, const Clock& clock, Post post, Dispatch dispatch,
                               Print print, Warn warn)
    : m_state(std::make_shared<State>()) {
    m_state->options = options;
    // Kept by address, so the clock must outlive the SDK and any interstitial that may still be
    // shown.
    m_state->clock = &clock;
    m_state->post = std::move(post);
    m_state->dispatch = std::move(dispatch);
    m_state->print = std::move(print);
    m_state->warn = std::move(warn);
}

SimulatedAdSdk::~SimulatedAdSdk() {
    // The banner and the state point at each other; break the cycle so both are freed.
    m_state->banner.reset();
    m_state->pendingHandover = nullptr;
}

// A set-up error or missing interstitials still count as supported; the first shows up in
// setUpNetwork(), the second in interstitialsSupported().
bool SimulatedAdSdk::isSupported() const { return m_state->options.support != AdSupport::Unsupported; }
bool SimulatedAdSdk::supportsNetwork() const { return isSupported(); }

void SimulatedAdSdk::setUpNetwork() {
    if (m_state->options.support == AdSupport::SetupError) throw std::runtime_error("simulated set-up failure");
}

RequestConfiguration SimulatedAdSdk::requestConfiguration() const { return m_state->applied; }

void SimulatedAdSdk::setRequestConfiguration(const RequestConfiguration& configuration) {
    // Loads read the tags when they are called, so this affects later requests and leaves earlier
    // ones as printed.
    m_state->applied = configuration;
    m_state->print(std::string("ad config child-directed=") + boolText(configuration.tagForChildDirectedTreatment) +
                   " under-age-of-consent=" + boolText(configuration.tagForUnderAgeOfConsent));
}

void SimulatedAdSdk::initialise() { m_state->print("ad init"); }

void SimulatedAdSdk::createBannerView(std::function<void(std::shared_ptr<BannerView>)> completion) {
    // A second request made before the handover replaces the first, whose completion is then never
    // called.
    m_state->pendingHandover = std::move(completion);
    if (m_state->options.handover == BannerHandover::Immediate) handOverBanner();
}

bool SimulatedAdSdk::handOverBanner() {
    if (!m_state->pendingHandover) return false;
    auto completion = std::move(m_state->pendingHandover);
    // A moved-from std::function has no guaranteed value, so it is emptied explicitly. Doing this
    // before the dispatch also keeps a new request made inside the completion from being wiped.
    m_state->pendingHandover = nullptr;
    m_state->banner = std::make_shared<SimBanner>(m_state);
    m_state->bannerHandedOver = true;
    // Captures by value, so the completion and banner stay alive even if the dispatch runs them
    // later.
    m_state->dispatch([completion, banner = m_state->banner] { completion(banner); });
    return true;
}

bool SimulatedAdSdk::interstitialsSupported() const {
    return isSupported() && m_state->options.support != AdSupport::NoInterstitial;
}

std::shared_ptr<Interstitial> SimulatedAdSdk::createInterstitial() {
    if (!interstitialsSupported()) throw std::runtime_error("interstitials are not supported");
    auto ad = std::make_shared<SimInterstitial>(m_state);
    // The newest interstitial replaces the earlier one here; dismiss(), completeHeldLoad() and
    // interstitialState() then act on the new one alone.
    m_state->interstitial = ad;
    ++m_state->interstitialsCreated;
    return ad;
}

void SimulatedAdSdk::setLoadOutcome(LoadOutcome outcome) { m_state->options.loads = outcome; }

bool SimulatedAdSdk::completeHeldLoad() {
    auto ad = m_state->interstitial.lock();
    if (!ad) return false;
    bool done = false;
    // The result is written through a reference to a local, so dispatch has to run the lambda
    // before it returns.
    m_state->dispatch([&] { done = ad->completeHeld(); });
    return done;
}

// Stays in force for later shows until it is set back to false.
void SimulatedAdSdk::setShowFails(bool fails) { m_state->showFails = fails; }

bool SimulatedAdSdk::dismiss() {
    auto ad = m_state->interstitial.lock();
    if (!ad) return false;
    bool done = false;
    m_state->dispatch([&] { done = ad->dismiss(); });
    return done;
}

std::string SimulatedAdSdk::bannerState() const {
    if (!m_state->bannerHandedOver) return "absent";
    return m_state->bannerShown ? "shown" : "hidden";
}

std::string SimulatedAdSdk::interstitialState() const {
    auto ad = m_state->interstitial.lock();
    if (!ad) return "absent";
    // Checked before the phase, because the next load may already be under way while an advert is
    // showing.
    if (ad->onScreen()) return "showing";
    switch (ad->phase()) {
        // A used-up or never loaded advert reads the same as having none.
        case InterstitialPhase::Idle: return "absent";
        case InterstitialPhase::Loading: return "loading";
        case InterstitialPhase::Loaded: return "loaded";
        case InterstitialPhase::Failed: return "failed";
    }
    return "absent";
}

int SimulatedAdSdk::interstitialsCreated() const { return m_state->interstitialsCreated; }

bool SimulatedAdSdk::bannerWaiting() const { return static_cast<bool>(m_state->pendingHandover); }

bool SimulatedAdSdk::loadHeld() const {
    auto ad = m_state->interstitial.lock();
    // The same two conditions as in completeHeld(), so true means that completeHeldLoad() has a
    // load to finish.
    return ad && m_state->holding && ad->phase() == InterstitialPhase::Loading;
}

}  // namespace huruf
