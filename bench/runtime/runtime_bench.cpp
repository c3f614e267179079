// The frame loop's costs: one tick over a large tree of playing clips, and a via-frame-1
// jump that discards and re-creates a page of placements.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/content/content_loader.h"
#include "platform/log/debug_log.h"
#include "platform/runtime/runtime.h"
#include "platform/timer/clock.h"

namespace huruf {
namespace {

class NullLog : public DebugLog {
public:
    void write(std::string_view) override {}
};

std::unique_ptr<ContentPack> loadPack(const std::string& json) {
    return loadContentPackFromText(json, "bench/content.json", [](const std::string&) { return std::optional<std::string>(); });
}

std::string placements(const std::string& symbol, int count, const std::string& span) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += ",";
        out += R"({"symbol": ")" + symbol + R"(", "name": "n)" + std::to_string(i) + R"(", "x": )" + std::to_string(i) +
               (span.empty() ? "" : R"(, "frames": )" + span) + "}";
    }
    return out;
}

std::string pack(const std::string& symbols) {
    return R"({"format": 1, "stage": {"width": 800, "height": 600, "fps": 24, "background": "#FFFFFF"},
               "symbols": {)" + symbols + "}}";
}

// Frame actions that do what the app's typically do: look a child up and bind a handler.
class BindingBehaviour : public ClipBehaviour {
public:
    void frameAction(Clip& self, int frame) override {
        if (frame != 1) return;
        self.bind(EventType::Click, "aa", [this](Event&) { ++m_clicks; });
        self.at("n0").bind(EventType::Click, "ab", [](Event&) {});
    }

private:
    int m_clicks = 0;
};

struct Bench {
    explicit Bench(const std::string& json, const BehaviourRegistry& registry)
        : m_pack(loadPack(json)),
          m_runtime(*m_pack, registry, Services{.clock = &m_clock, .log = &m_log, .sound = nullptr, .ads = nullptr, .onQuit = {}, .onWarning = {}, .learner = nullptr}) {
        m_runtime.start();
    }
    void tick() {
        m_clock.moveTo(m_runtime.tickTimeUs(m_runtime.ticks() + 1));
        m_runtime.tick();
    }
    std::unique_ptr<ContentPack> m_pack;
    VirtualClock m_clock;
    NullLog m_log;
    Runtime m_runtime;
};

// 1 root + 9 branches + 90 twigs + 900 leaves = 1,000 clips, every one playing 24 frames.
void BM_TickOverThousandPlayingClips(benchmark::State& state) {
    const std::string json = pack(R"("RootClip": {"frames": 24, "layers": [[)" + placements("Branch", 9, "") + R"(]]},
        "Branch": {"frames": 24, "layers": [[)" + placements("Twig", 10, "") + R"(]]},
        "Twig": {"frames": 24, "layers": [[)" + placements("Leaf", 10, "") + R"(]]},
        "Leaf": {"frames": 24, "layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 4, "height": 4, "fill": "#000000"}]]})");
    BehaviourRegistry registry;
    if (state.range(0)) registry.add("Leaf", [] { return std::make_unique<BindingBehaviour>(); });
    Bench bench(json, registry);
    for (auto _ : state) bench.tick();
    state.SetLabel(state.range(0) ? "leaves with frame actions" : "no frame actions");
}
BENCHMARK(BM_TickOverThousandPlayingClips)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A page of 60 placements on its frame 2: showFrame(1) discards them, showFrame(2) makes 60
// new instances, each arriving at its frame 1 and running its action, then the page's own.
void BM_ViaFrameOneJumpOverSixtyPlacements(benchmark::State& state) {
    const std::string json = pack(R"("RootClip": {"frames": 1, "layers": [[{"symbol": "Page", "name": "page"}]]},
        "Page": {"frames": 2, "layers": [[)" + placements("Item", 60, "[2, 2]") + R"(]]},
        "Item": {"frames": 2, "layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 4, "height": 4, "fill": "#000000"}]]})");
    BehaviourRegistry registry;
    registry.add("Page", [] { return std::make_unique<BindingBehaviour>(); });
    registry.add("Item", [] { return std::make_unique<BindingBehaviour>(); });
    Bench bench(json, registry);
    Clip& page = *bench.m_runtime.root().child("page")->asClip();
    page.showFrame(2);
    for (auto _ : state) {
        page.showFrame(1);
        page.showFrame(2);
    }
}
BENCHMARK(BM_ViaFrameOneJumpOverSixtyPlacements)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace huruf
