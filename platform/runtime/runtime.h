#pragma once
// The runtime: the display tree under the root, the frame loop, dispatches and what waits
// for their end (sounds to start, discarded objects to free), input, timers and services.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/browser/browser_opener.h"
#include "platform/content/content_pack.h"
#include "platform/http/http_client.h"
#include "platform/log/debug_log.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"
#include "platform/runtime/display_list.h"
#include "platform/runtime/symbol_plan.h"
#include "platform/events/events.h"
#include "platform/sound/sound_mixer.h"
#include "platform/timer/clock.h"
#include "platform/timer/timer.h"

namespace huruf {

class AdSdk;

// What the runtime reaches outside itself. Pointers are not owned and must outlive it.
struct Services {
    Clock* clock = nullptr;
    DebugLog* log = nullptr;
    SoundOutput* sound = nullptr;          // optional
    AdSdk* ads = nullptr;                  // optional: no advertising on this device
    HttpClient* http = nullptr;            // optional: no network
    BrowserOpener* browser = nullptr;      // optional: links are not opened
    std::function<void(QuitReason)> onQuit;  // optional
    std::function<void(std::string_view)> onWarning;  // runtime warnings; default: stderr
    learning::LearnerServices* learner = nullptr;      // optional: answers go nowhere
};

class Runtime final : public BehaviourServices {
public:
    Runtime(const ContentPack& pack, const BehaviourRegistry& registry, Services services);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Creates the root, which arrives at its frame 1 (start-up), as one dispatch.
    void start();
    Clip& root() { return *m_root; }
    const ContentPack& pack() const { return m_pack; }

    // Runs, in time order, every tick and timer due up to `targetUs` on the one grid where
    // tick k is due at k/fps seconds, and leaves the clock there. A timer due exactly at a
    // tick goes with that tick. Both hosts drive the app through this; only their clocks
    // differ (the driver's moves when told, the player's is the wall).
    void advanceTo(std::int64_t targetUs);
    // One pass of the frame loop: due timers, platform callbacks, advance, start sounds.
    void tick();
    std::int64_t ticks() const { return m_ticks; }
    std::int64_t tickTimeUs(std::int64_t tick) const;  // when tick number `tick` is due
    // Delivers the timers due now, each as its own dispatch (also used between ticks).
    void deliverDueTimers();

    // The stage's display list as it stands now. It is built again only when something may
    // have changed it since the last build (a dispatch ended, a tick ran, a dragged clip
    // moved), so one frame's hit tests, hover and drawing share one build.
    const DisplayList& stageList();
    // The object the pointer went down on, while the press is held and it is on stage.
    const DisplayObject* pressTarget() const { return m_pressTarget; }

    // Input, each one dispatch. A dragged clip follows the pointer on every pointer event,
    // before the event's hit test.
    void press(DisplayObject& target);
    void release(DisplayObject& target);
    void click(DisplayObject& target);  // press, release and click on one target
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    // The press no longer stands (a cancelled touch, a second finger, the window hidden).
    void pointerCancel();
    // Runs the application-wide key handlers; the back key's default action quits.
    void keyDown(Key key, std::string_view name);
    // Platform callbacks (HTTP, advertising SDK) run at the next tick's second step.
    void post(std::function<void()> callback) { m_callbacks.push_back(std::move(callback)); }
    bool hasPendingCallbacks() const { return !m_callbacks.empty(); }

    // Services for behaviour classes.
    void stopAllSounds() override;
    DebugLog& log() override { return *m_services.log; }
    AdSdk* ads() const override { return m_services.ads; }
    std::shared_ptr<Timer> createTimer(int intervalMs, int repeatCount) override {
        return m_timers.create(intervalMs, repeatCount);
    }
    EventSource& keys() override { return m_keys; }
    EventSource& pointerMotion() override { return m_pointerMotion; }
    const Clock& clock() const override { return *m_services.clock; }
    DisplayObject* hitTest(double x, double y) const override;
    void startDrag(Clip& clip) override;
    void stopDrag() override;
    const Clip* draggedClip() const override { return m_dragClip; }
    void quit(QuitReason reason) override;
    void warn(std::string_view message) const override;
    std::unique_ptr<HttpRequest> fetchText(const std::string& url, TextRequestHandlers handlers) override;
    std::unique_ptr<HttpRequest> fetchPicture(const std::string& url, PictureRequestHandlers handlers) override;
    bool openInBrowser(const std::string& url) override;
    std::unique_ptr<Bitmap> createBitmap(Picture picture) override;
    learning::LearnerServices* learner() const override { return m_services.learner; }

    // For hosts and tools.
    SoundMixer& sounds() { return m_mixer; }
    TimerScheduler& timers() { return m_timers; }
    bool hasQuit() const { return m_quit; }

    // Holds a dispatch open for its lifetime; the outermost one ends the dispatch.
    class Scope {
    public:
        explicit Scope(Runtime& runtime) : m_runtime(runtime) { ++m_runtime.m_dispatchDepth; }
        ~Scope() {
            if (--m_runtime.m_dispatchDepth == 0) m_runtime.endDispatch();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Runtime& m_runtime;
    };

    // Runs `work` as one dispatch: sounds queued in it start at its end, discarded objects
    // are freed after that. Nested calls join the outer dispatch.
    void dispatch(const std::function<void()>& work);

private:
    friend class Clip;
    friend class DisplayObject;
    std::uint64_t nextSerial() { return ++m_serials; }
    std::int64_t tickInProgress() const { return m_tickInProgress; }
    // The plan of a clip symbol, made at its first instance.
    const SymbolPlan& planFor(const Symbol* symbol);
    std::unique_ptr<DisplayObject> instantiate(const SymbolPlan::PlacedItem& placed);
    std::unique_ptr<Clip> makeClip(const SymbolPlan& plan);
    void queueSound(Clip& clip, int frame, const std::string& id);
    void discard(std::unique_ptr<DisplayObject> object);
    void endDispatch();
    // Any clip's list of children changed: the advance's walk must be collected again.
    void childrenChanged() { ++m_treeChanges; }
    void advanceAll();
    void dispatchPointer(EventType type, DisplayObject& target);
    void followPointer(double x, double y);
    // Tells the pointer's followers of the event, as its own dispatch; nothing without any.
    void tellPointerMotion(EventType type, double x, double y);

    const ContentPack& m_pack;
    const BehaviourRegistry& m_registry;
    std::unordered_map<const Symbol*, std::unique_ptr<SymbolPlan>> m_plans;
    Services m_services;
    SoundMixer m_mixer;
    TimerScheduler m_timers;
    EventSource m_keys;
    EventSource m_pointerMotion;
    std::unique_ptr<Clip> m_root;

    int m_dispatchDepth = 0;
    struct QueuedSound {
        Clip* clip;
        std::uint64_t serial;
        int frame;
        const SoundAsset* sound;
    };
    std::vector<QueuedSound> m_soundQueue;
    std::vector<std::unique_ptr<DisplayObject>> m_discarded;
    std::vector<std::function<void()>> m_callbacks;
    // The advance's pre-order of clips, reused while no list of children has changed.
    std::vector<Clip*> m_walk;
    std::uint64_t m_treeChanges = 1;
    std::uint64_t m_walkCollected = 0;  // m_treeChanges when m_walk was collected
    std::vector<DisplayObject*> m_discardWalk;  // kept between discards for its capacity
    mutable DisplayList m_hitList;  // behaviours' hit tests, built afresh each time
    DisplayList m_stageList;
    std::uint64_t m_changes = 1;          // counts what may have changed the stage
    std::uint64_t m_stageListBuilt = 0;   // m_changes when m_stageList was built

    std::int64_t m_ticks = 0;
    std::int64_t m_tickInProgress = -1;
    std::uint64_t m_serials = 0;

    DisplayObject* m_pressTarget = nullptr;
    Clip* m_dragClip = nullptr;
    double m_dragOffsetX = 0, m_dragOffsetY = 0;
    double m_pointerX = 0, m_pointerY = 0;
    bool m_quit = false;
};

}  // namespace huruf
