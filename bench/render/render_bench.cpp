// Drawing the default pack at 1280 x 800: the busiest screen drawn whole, and a frame in
// which only one clip moved, which redraws only around it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/default_pack.h"
#include "app/register_all.h"
#include "platform/headless/headless_session.h"
#include "platform/render/renderer.h"
#include "platform/runtime/clip.h"

namespace huruf {
namespace {

// The default pack on the screen with the most items to draw.
struct BusiestScreen {
    std::unique_ptr<ContentPack> pack = loadDefaultPack();
    BehaviourRegistry registry;
    std::ostringstream out;
    std::unique_ptr<HeadlessSession> session;
    int global = 0;
    std::size_t items = 0;

    BusiestScreen() {
        registerAllBehaviours(registry);
        session = std::make_unique<HeadlessSession>(*pack, registry, SimulatedAdOptions{}, out);
        session->start();
        session->runLine("tick 63");
        for (int g = 64; g <= pack->rootSymbol().frames; ++g) {
            const std::size_t n = itemsAt(g);
            if (n > items) items = n, global = g;
        }
        itemsAt(global);
    }
    Runtime& runtime() { return session->runtime(); }
    std::size_t itemsAt(int g) {
        runtime().dispatch([&] { runtime().root().showFrame(g - 63, "Scene 1"); });
        session->runLine("tick 2");
        DisplayList list;
        list.build(runtime().root());
        return list.items().size();
    }
    // The first object on the screen that stands alone (a clip without children, or a
    // button) and covers a small part of it, as an animated letter or piece does. The
    // busiest screen is a board of buttons, so there it is a button.
    DisplayObject* someSmallObject() {
        DisplayList list;
        list.build(runtime().root());
        const double stageArea = double(pack->stage.width) * pack->stage.height;
        for (const DisplayItem& item : list.items()) {
            const DisplayObject& object = *item.object;
            const Clip* clip = object.asClip();
            if (clip == &runtime().root() || (clip && !clip->children().empty())) continue;
            const Shape* shape = item.shape ? item.shape
                                 : object.kind() == ObjectKind::Button && !object.symbol()->up.empty()
                                     ? &object.symbol()->up.front()
                                     : nullptr;
            if (!shape) continue;
            const double area = std::abs(shape->width * item.placement.scaleX * shape->height * item.placement.scaleY);
            if (area > 0 && area < stageArea / 20) return item.object;
        }
        return nullptr;
    }
};

BusiestScreen& busiest() {
    static BusiestScreen screen;
    return screen;
}

void BM_DrawBusiestScreenWhole(benchmark::State& state) {
    BusiestScreen& screen = busiest();
    Renderer renderer(*screen.pack);
    renderer.setOutputSize(1280, 800);
    DisplayList list;
    list.build(screen.runtime().root());
    renderer.draw(list);  // layouts made once, as in the player
    for (auto _ : state) {
        renderer.invalidate();
        list.build(screen.runtime().root());
        renderer.draw(list);
    }
    state.counters["items"] = double(list.items().size());
    state.counters["global_frame"] = screen.global;
}
BENCHMARK(BM_DrawBusiestScreenWhole)->Unit(benchmark::kMillisecond);

void BM_DrawFrameWhereOneClipMoved(benchmark::State& state) {
    BusiestScreen& screen = busiest();
    Renderer renderer(*screen.pack);
    renderer.setOutputSize(1280, 800);
    DisplayList list;
    list.build(screen.runtime().root());
    renderer.draw(list);
    DisplayObject* clip = screen.someSmallObject();
    if (!clip) {
        state.SkipWithError("nothing small to move");
        return;
    }
    const double x = clip->x();
    double painted = 0;
    int step = 0;
    for (auto _ : state) {
        clip->setX(x + (++step % 2 ? 3 : 0));
        list.build(screen.runtime().root());
        renderer.draw(list);
        painted += double(renderer.itemsPaintedLastDraw());
    }
    clip->setX(x);
    state.counters["items_painted"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawFrameWhereOneClipMoved)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace huruf
