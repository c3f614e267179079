#include "platform/runtime/clip.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/behaviour.h"
#include "platform/runtime/runtime.h"

namespace huruf {

Clip::Clip(Runtime& runtime, const Symbol* symbol, std::unique_ptr<ClipBehaviour> behaviour)
    : Clip(runtime, runtime.planFor(symbol), std::move(behaviour)) {}

Clip::Clip(Runtime& runtime, const SymbolPlan& plan, std::unique_ptr<ClipBehaviour> behaviour)
    : DisplayObject(ObjectKind::Clip, runtime, plan.symbol),
      m_behaviour(std::move(behaviour)),
      m_plan(&plan),
      m_nextScriptedItem(int(plan.symbol->items.size())) {}

Clip::~Clip() = default;

Clip& Clip::root() const { return m_runtime.root(); }

int Clip::clamp(int frame) const { return std::clamp(frame, 1, totalFrames()); }

const Scene* Clip::currentScene() const {
    for (const Scene& scene : m_symbol->scenes)
        if (scene.first <= m_frame && m_frame <= scene.last()) return &scene;
    return nullptr;
}

int Clip::frameInScene() const {
    const Scene* scene = currentScene();
    return scene ? m_frame - scene->first + 1 : m_frame;
}

const std::string* Clip::currentLabel() const {
    for (const auto& [label, frame] : m_symbol->labels)
        if (frame == m_frame) return &label;
    return nullptr;
}

std::optional<int> Clip::resolve(int frame, const Scene* scene) const {
    // A number below 1 counts as 1 of the scene (not as a frame of the scene before);
    // counted from the scene's first frame without bound at its end, then clamped.
    const long long global = (scene ? scene->first : 1) + static_cast<long long>(std::max(frame, 1)) - 1;
    return clamp(int(std::clamp<long long>(global, 1, totalFrames())));
}

std::optional<int> Clip::resolveScene(int frame, std::string_view name) const {
    for (const Scene& scene : m_symbol->scenes)
        if (scene.name == name) return resolve(frame, &scene);
    m_runtime.warn("unknown scene \"" + std::string(name) + "\" on " + m_symbol->name);
    return std::nullopt;
}

std::optional<int> Clip::resolveLabel(std::string_view label) const {
    auto it = m_symbol->labels.find(std::string(label));
    if (it != m_symbol->labels.end()) return it->second;
    m_runtime.warn("unknown label \"" + std::string(label) + "\" on " + m_symbol->name);
    return std::nullopt;
}

void Clip::showFrame(int frame) { goTo(resolve(frame, currentScene()), false); }
void Clip::playFrom(int frame) { goTo(resolve(frame, currentScene()), true); }
void Clip::showFrame(int frame, std::string_view scene) { goTo(resolveScene(frame, scene), false); }
void Clip::playFrom(int frame, std::string_view scene) { goTo(resolveScene(frame, scene), true); }
void Clip::showFrame(std::string_view label) { goTo(resolveLabel(label), false); }
void Clip::playFrom(std::string_view label) { goTo(resolveLabel(label), true); }

void Clip::goTo(std::optional<int> frame, bool play) {
    // A go-to to the frame already showing changes nothing, not even the play state.
    if (!frame || *frame == m_frame || m_discarded) return;
    Runtime::Scope dispatch(m_runtime);
    m_playing = play;
    arrive(*frame);
}

void Clip::arrive(int frame) {
    const std::uint64_t arrival = ++m_arrivals;
    m_frame = frame;
    // Marks the clip as moved in the tick under way, so the advance does not move it again.
    m_movedInTick = m_runtime.tickInProgress();

    // Between two frames that the same placements cover, the children stay as they are.
    if ((!m_placed || frame < m_placedFirst || frame >= m_placedEnd) && !placeChildren(frame, arrival)) return;
    if (!m_symbol->sounds.empty()) queueSounds(frame);
    if (m_behaviour) m_behaviour->frameAction(*this, frame);
}

bool Clip::placeChildren(int frame, std::uint64_t arrival) {
    if (m_plan->placements.empty()) {
        // Many symbols place nothing: every frame places the same (no) instances, and the
        // children made by code stay.
        m_placedFirst = 1;
        m_placedEnd = std::numeric_limits<int>::max();
        m_placed = true;
        return true;
    }
    // Until every placement of `frame` stands, a nested arrival must not trust the
    // children either.
    m_placed = false;
    // A new instance has no children yet.
    if (!m_children.empty()) removeChildrenNotCovering(frame);
    if (!createChildrenCovering(frame) || m_arrivals != arrival) return false;
    notePlacedRun(frame);
    m_placed = true;
    return true;
}

void Clip::queueSounds(int frame) {
    for (const FrameSound& sound : m_symbol->sounds)
        if (sound.frame == frame) m_runtime.queueSound(*this, frame, sound.sound);
}

void Clip::notePlacedRun(int frame) {
    // The placements change only at the symbol's sorted change frames: the run is the span
    // between the last change at or before `frame` and the next one after it.
    const std::vector<int>& changes = m_symbol->placementChanges;
    const auto next = std::upper_bound(changes.begin(), changes.end(), frame);
    m_placedFirst = next == changes.begin() ? 1 : *(next - 1);
    m_placedEnd = next == changes.end() ? totalFrames() + 1 : *next;
}

void Clip::removeChildrenNotCovering(int frame) {
    // Compacted in place, so the list keeps its capacity for the children of the next frame.
    auto kept = m_children.begin();
    for (Child& c : m_children) {
        if (!c.frames.covers(frame)) {
            m_runtime.discard(std::move(c.object));
        } else {
            if (&*kept != &c) *kept = std::move(c);
            ++kept;
        }
    }
    if (kept == m_children.end()) return;
    m_children.erase(kept, m_children.end());
    m_runtime.childrenChanged();
}

bool Clip::createChildrenCovering(int frame) {
    const std::uint64_t arrival = m_arrivals;
    std::size_t cursor = 0;
    for (const SymbolPlan::PlacedItem& placed : m_plan->placements) {
        if (!placed.frames.covers(frame)) continue;
        const int i = placed.item;
        while (cursor < m_children.size() && m_children[cursor].item < i) ++cursor;
        if (cursor < m_children.size() && m_children[cursor].item == i) continue;

        std::unique_ptr<DisplayObject> object = m_runtime.instantiate(placed);
        DisplayObject* created = object.get();
        created->m_parent = this;
        created->m_onStage = m_onStage;
        m_children.insert(m_children.begin() + std::ptrdiff_t(cursor), Child{i, placed.frames, std::move(object)});
        m_runtime.childrenChanged();
        ++cursor;
        if (Clip* clip = created->asClip()) {
            // A new clip plays from its frame 1, its own children and action first.
            clip->arrive(1);
            // Its frame 1 action may have moved or discarded this clip; that go-to stands.
            if (m_arrivals != arrival || m_discarded) return false;
        }
    }
    return true;
}

DisplayObject* Clip::child(std::string_view name) const {
    for (const Child& c : m_children)
        if (c.object->name() && *c.object->name() == name) return c.object.get();
    return nullptr;
}

DisplayObject& Clip::addChild(std::unique_ptr<DisplayObject> object) {
    DisplayObject& added = *object;
    added.m_parent = this;
    added.m_onStage = m_onStage;
    m_children.push_back(Child{m_nextScriptedItem++, kEveryFrame, std::move(object)});
    m_runtime.childrenChanged();
    return added;
}

}  // namespace huruf
