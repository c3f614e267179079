/*
 * Drives the display tree from two sides, time and input, and settles what each dispatch leaves
 * behind. Time enters through advanceTo, which steps the clock to due timers and ticks; a tick
 * runs timers, then posted callbacks, then the clips' advance. Input turns into events sent from a
 * target up through its ancestors. Handlers run inside a Scope, and when the outermost one closes,
 * endDispatch starts queued sounds and frees discarded objects, so raw pointers into the tree stay
 * usable until then. Once m_quit is set, the loops stop at their next check.
 */
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <iostream>

namespace huruf {

// The mixer and timers read m_services, since the parameter has been moved from by then; this
// relies on m_services being declared before them. The clock is dereferenced here, so it must not
// be null.
Runtime::Runtime(const ContentPack& pack, const BehaviourRegistry& registry, Services services)
    : m_pack(pack),
      m_registry(registry),
      m_services(std::move(services)),
      m_mixer(*m_services.clock, m_services.sound),
      m_timers(*m_services.clock) {}

Runtime::~Runtime() {
    // Free the tree before the services it may still reach from destructors.
    m_root.reset();
    m_discarded.clear();
}

void Runtime::warn(std::string_view message) const {
    if (m_services.onWarning)
        m_services.onWarning(message);
    else
        std::cerr << "runtime warning: " << message << '\n';
}

// Plans are keyed by the symbol's address and held on the heap, so the pointers that instantiate
// caches in placed items stay good as the map grows.
const SymbolPlan& Runtime::planFor(const Symbol* symbol) {
    std::unique_ptr<SymbolPlan>& plan = m_plans[symbol];
    if (!plan) plan = std::make_unique<SymbolPlan>(*symbol, m_registry.find(symbol->name));
    return *plan;
}

std::unique_ptr<Clip> Runtime::makeClip(const SymbolPlan& plan) {
    std::unique_ptr<ClipBehaviour> behaviour;
    if (plan.factory) behaviour = (*plan.factory)();
    return std::unique_ptr<Clip>(new Clip(*this, plan, std::move(behaviour)));
}

// Copies the placement's starting state onto the new object. Parent and stage flag are not set
// here and remain the caller's work.
std::unique_ptr<DisplayObject> Runtime::instantiate(const SymbolPlan::PlacedItem& placed) {
    const Placement& placement = *placed.placement;
    std::unique_ptr<DisplayObject> object;
    switch (placement.symbol->kind) {
        case SymbolKind::Clip:
            // Looked up once per placement: a jump makes the same few symbols' instances anew.
            if (!placed.plan) placed.plan = &planFor(placement.symbol);
            object = makeClip(*placed.plan);
            break;
        case SymbolKind::Button: object = std::make_unique<Button>(*this, placement.symbol); break;
        case SymbolKind::Text: object = std::make_unique<TextField>(*this, placement.symbol); break;
    }
    object->m_name = placement.name;
    object->m_x = placement.x;
    object->m_y = placement.y;
    object->m_scaleX = placement.scaleX;
    object->m_scaleY = placement.scaleY;
    object->m_visible = placement.visible;
    object->m_colour.multiplier[3] = placement.alpha;
    return object;
}

void Runtime::start() {
    Scope dispatch(*this);
    m_root = makeClip(planFor(&m_pack.rootSymbol()));
    childrenChanged();
    // Set before the arrival because endDispatch only starts sounds whose clip is on stage, and
    // this Scope closes after arrive(1).
    m_root->m_onStage = true;
    m_root->arrive(1);
}

// Multiplying before dividing keeps rounding from adding up: at 24 fps tick 1 is due at 41666 and
// tick 24 at exactly 1000000, not 24 * 41666 = 999984.
std::int64_t Runtime::tickTimeUs(std::int64_t tick) const { return tick * 1'000'000 / m_pack.stage.fps; }

void Runtime::dispatch(const std::function<void()>& work) {
    Scope scope(*this);
    work();
}

void Runtime::deliverDueTimers() {
    while (!m_quit) {
        // The shared pointer keeps the timer alive even if its own handler drops the last other
        // reference.
        std::shared_ptr<Timer> timer = m_timers.takeDue();
        if (!timer) return;
        bool completed = false;
        TimerScheduler::fire(*timer, completed);
        {
            Scope scope(*this);
            Event event(EventType::Timer);
            timer->emit(event, &m_quit);
        }
        // Completion was decided before the handlers ran. It gets a second dispatch, so the sounds
        // and discards of the Timer event are settled first.
        if (completed && !m_quit) {
            Scope scope(*this);
            Event event(EventType::TimerComplete);
            timer->emit(event, &m_quit);
        }
    }
}

void Runtime::advanceTo(std::int64_t targetUs) {
    Clock& clock = *m_services.clock;
    m_mixer.poll();
    while (!m_quit) {
        const std::int64_t nextTick = tickTimeUs(m_ticks + 1);
        const auto nextTimer = m_timers.nextDueUs();
        // The strict comparison leaves a timer due exactly on a tick to that tick. At 25 fps with
        // a timer at 30000 and a target of 100000, the clock stops at 30000, 40000 and 80000, then
        // ends at 100000.
        if (nextTimer && *nextTimer < nextTick && *nextTimer <= targetUs) {
            // An overdue timer has a due time behind the clock; max keeps the clock from being
            // moved back.
            clock.moveTo(std::max(*nextTimer, clock.nowUs()));
            deliverDueTimers();
        } else if (nextTick <= targetUs) {
            clock.moveTo(nextTick);
            tick();
        } else {
            break;
        }
    }
    if (!m_quit) clock.moveTo(std::max(targetUs, clock.nowUs()));
}

void Runtime::tick() {
    if (m_quit || !m_root) return;
    m_tickInProgress = ++m_ticks;
    deliverDueTimers();
    // Callbacks posted while these run wait for the next tick.
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(m_callbacks);
    for (auto& callback : callbacks) {
        // After a quit the rest of the batch is destroyed without being run.
        if (m_quit) break;
        Scope scope(*this);
        callback();
    }
    if (!m_quit) {
        // One Scope spans the whole walk, so a clip discarded by an earlier clip's arrival is
        // still in memory when the loop reaches its pointer.
        Scope scope(*this);
        advanceAll();
    }
    m_tickInProgress = -1;
}

void Runtime::advanceAll() {
    // Pre-order over the clips on stage when the walk began. While no clip's children have
    // changed since the last walk was collected, the tree and so its pre-order are the same.
    if (m_walkCollected != m_treeChanges) {
        m_walk.clear();
        auto collect = [this](auto& self, Clip& clip) -> void {
            m_walk.push_back(&clip);
            for (const Clip::Child& c : clip.m_children)
                if (Clip* child = c.object->asClip()) self(self, *child);
        };
        collect(collect, *m_root);
        m_walkCollected = m_treeChanges;
    }
    // Clips added during the walk are not in m_walk and first advance on a later tick; discarded
    // ones are passed over because discard cleared m_onStage.
    for (Clip* clip : m_walk) {
        if (m_quit) return;
        if (!clip->m_onStage || !clip->m_playing || clip->m_movedInTick == m_ticks) continue;
        const int frames = clip->totalFrames();
        // Without this, a one-frame clip would arrive at frame 1 again on each tick.
        if (frames <= 1) continue;
        // Wraps after the last frame: with 10 frames, 9 goes to 10 and 10 goes to 1.
        clip->arrive(clip->m_frame >= frames ? 1 : clip->m_frame + 1);
    }
}

// An id the pack lacks is ignored. The same clip, frame and sound are queued once per dispatch, so
// arriving at frame 5 twice starts its sound once.
void Runtime::queueSound(Clip& clip, int frame, const std::string& id) {
    auto it = m_pack.sounds.find(id);
    if (it == m_pack.sounds.end()) return;
    const SoundAsset* sound = &it->second;
    for (const QueuedSound& q : m_soundQueue)
        if (q.serial == clip.serial() && q.frame == frame && q.sound == sound) return;
    m_soundQueue.push_back({&clip, clip.serial(), frame, sound});
}

void Runtime::endDispatch() {
    // Sounds start first: the instances that queued them are still in memory until the
    // discarded objects are freed below. Once the app has quit, nothing more starts.
    std::vector<QueuedSound> queue;
    queue.swap(m_soundQueue);
    // A clip that has moved on stays silent: a sound queued on frame 5 is dropped if the clip
    // stands on frame 8 by now.
    for (const QueuedSound& q : queue)
        if (!m_quit && q.clip->onStage() && q.clip->currentFrame() == q.frame)
            m_mixer.start(*q.sound, SoundKey{q.serial, q.frame, q.sound});
    // With the depth raised, a Scope opened by a destructor goes from 1 to 2 and back, never
    // reaching 0, so endDispatch is not entered again while the list is being cleared.
    ++m_dispatchDepth;  // destructors run outside any new dispatch's end
    m_discarded.clear();
    --m_dispatchDepth;
    ++m_changes;
}

// Takes ownership but only detaches; the memory goes at the end of the dispatch. Clearing the
// press and drag pointers here keeps them from outliving their objects.
void Runtime::discard(std::unique_ptr<DisplayObject> object) {
    auto detach = [this](DisplayObject* o) {
        o->m_onStage = false;
        o->m_discarded = true;
        if (o == m_pressTarget) m_pressTarget = nullptr;
        if (o == m_dragClip) m_dragClip = nullptr;
    };
    detach(object.get());
    // Its descendants go with it; most discarded objects have none.
    if (const Clip* clip = object->asClip(); clip && !clip->m_children.empty()) {
        // The stack is empty again after the loop, so the shared vector can be reused by the next
        // discard.
        std::vector<DisplayObject*>& stack = m_discardWalk;
        for (const Clip::Child& c : clip->m_children) stack.push_back(c.object.get());
        while (!stack.empty()) {
            DisplayObject* o = stack.back();
            stack.pop_back();
            detach(o);
            if (const Clip* inner = o->asClip())
                for (const Clip::Child& c : inner->m_children) stack.push_back(c.object.get());
        }
    }
    object->m_parent = nullptr;
    m_discarded.push_back(std::move(object));
}

void Runtime::stopAllSounds() { m_mixer.stopAll(); }

void Runtime::dispatchPointer(EventType type, DisplayObject& target) {
    // The path is fixed when the event starts, target first, then its ancestors.
    std::vector<DisplayObject*> path;
    // These raw pointers need the caller's Scope: a handler may discard an object on the path,
    // which must stay allocated until the loop is done.
    for (DisplayObject* o = &target; o; o = o->m_parent) path.push_back(o);
    Event event(type);
    event.target = &target;
    for (DisplayObject* o : path) {
        if (event.stopped || m_quit) return;
        event.currentTarget = o;
        o->emit(event, &m_quit);
    }
}

void Runtime::press(DisplayObject& target) {
    if (m_quit) return;
    Scope scope(*this);
    m_pressTarget = &target;
    dispatchPointer(EventType::Press, target);
}

void Runtime::release(DisplayObject& target) {
    if (m_quit) return;
    // Read before the next assignment overwrites it. Pressing A and releasing over B gives B a
    // Release but no Click.
    const bool clicked = m_pressTarget == &target;
    // Watched through the release: discarding the target clears it.
    m_pressTarget = &target;
    {
        Scope scope(*this);
        dispatchPointer(EventType::Release, target);
    }
    // The Scope has closed, so a discarded target may already be freed; only its address is
    // compared.
    const bool stillThere = m_pressTarget == &target;
    m_pressTarget = nullptr;
    if (clicked && stillThere && !m_quit) {
        Scope scope(*this);
        dispatchPointer(EventType::Click, target);
    }
}

void Runtime::click(DisplayObject& target) {
    press(target);
    // A press handler that discarded its target (now freed) ends the gesture.
    if (m_pressTarget != &target) return;
    release(target);
}

void Runtime::pointerDown(double x, double y) {
    followPointer(x, y);
    tellPointerMotion(EventType::PointerDown, x, y);
    if (m_quit) return;
    // The motion handlers' dispatch has ended and raised m_changes, so this hit test sees whatever
    // they moved.
    if (DisplayObject* target = stageList().topmostAt(x, y))
        press(*target);
    else
        m_pressTarget = nullptr;
}

void Runtime::pointerMove(double x, double y) {
    followPointer(x, y);
    tellPointerMotion(EventType::PointerMove, x, y);
}

void Runtime::pointerUp(double x, double y) {
    followPointer(x, y);
    tellPointerMotion(EventType::PointerUp, x, y);
    if (m_quit) return;
    if (DisplayObject* target = stageList().topmostAt(x, y))
        release(*target);
    else
        m_pressTarget = nullptr;
}

void Runtime::pointerCancel() { tellPointerMotion(EventType::PointerCancel, m_pointerX, m_pointerY); }

void Runtime::tellPointerMotion(EventType type, double x, double y) {
    // Leaving before a Scope opens means that plain pointer movement does not raise m_changes and
    // force a new display list.
    if (m_quit || m_pointerMotion.bindingCount(type) == 0) return;
    Event event(type);
    event.stageX = x;
    event.stageY = y;
    Scope scope(*this);
    m_pointerMotion.emit(event, &m_quit);
}

void Runtime::followPointer(double x, double y) {
    // Recorded even with no drag under way, because startDrag measures its offset from the last
    // position.
    m_pointerX = x;
    m_pointerY = y;
    if (!m_dragClip) return;
    double px = x, py = y;
    if (Clip* parent = m_dragClip->parent(); parent && !parent->stageToLocal(x, y, px, py)) return;
    m_dragClip->m_x = px + m_dragOffsetX;
    m_dragClip->m_y = py + m_dragOffsetY;
    // No dispatch need end here, so the display list has to be marked stale by hand.
    ++m_changes;
}

void Runtime::startDrag(Clip& clip) {
    double px = m_pointerX, py = m_pointerY;
    if (Clip* parent = clip.parent()) parent->stageToLocal(m_pointerX, m_pointerY, px, py);
    m_dragClip = &clip;
    // Keeps the grab point: a clip at x 100 taken at 90 has offset 10, and a pointer at 120 puts
    // it at 130.
    m_dragOffsetX = clip.x() - px;
    m_dragOffsetY = clip.y() - py;
}

void Runtime::stopDrag() { m_dragClip = nullptr; }

void Runtime::keyDown(Key key, std::string_view name) {
    if (m_quit) return;
    Event event(EventType::KeyDown);
    event.key = key;
    event.keyName = std::string(name);
    {
        Scope scope(*this);
        m_keys.emit(event, &m_quit);
    }
    // Checked after the dispatch has ended, so a handler can keep the app open by preventing the
    // default, and sounds it queued start before any quit.
    if (!event.defaultPrevented && key == Key::Back) quit(QuitReason::BackKey);
}

void Runtime::quit(QuitReason reason) {
    if (m_quit) return;
    // Set before the callback, so a quit made from inside onQuit returns at once and the host is
    // told only once.
    m_quit = true;
    if (m_services.onQuit) m_services.onQuit(reason);
}

const DisplayList& Runtime::stageList() {
    // The counters start at 1 and 0, so the first call builds. Without a root the old list is
    // returned, and the end of start's dispatch makes it stale.
    if (m_stageListBuilt != m_changes) {
        if (m_root) m_stageList.build(*m_root);
        m_stageListBuilt = m_changes;
    }
    return m_stageList;
}

DisplayObject* Runtime::hitTest(double x, double y) const {
    if (!m_root) return nullptr;
    // Built on each call because a behaviour may ask in mid-dispatch, when its changes have not
    // yet raised m_changes.
    m_hitList.build(*m_root);
    return m_hitList.topmostAt(x, y);
}

}  // namespace huruf
