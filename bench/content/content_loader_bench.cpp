// Loading and checking a generated pack of about 1 MB: many symbols with placements and shapes.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/content/content_loader.h"

namespace huruf {
namespace {

std::string shapes(int i) {
    std::string n = std::to_string(i % 50);
    return R"({"shape": "rect", "x": )" + n + R"(, "y": 2, "width": 30, "height": 12, "fill": "#FF8800", "stroke": "#000000", "strokeWidth": 1.5, "radius": 3},)"
           R"({"shape": "ellipse", "frames": [1, 4], "x": 5, "y": )" + n + R"(, "width": 20, "height": 10, "fill": "#00FF0080"},)"
           R"({"shape": "polygon", "points": [[0, 0], [10, 0], [10, 10], [5, 15], [0, 10]], "fill": "#0000FF"},)"
           R"({"shape": "text", "x": 0, "y": 0, "width": 100, "height": 20, "text": "حرف )" + n + R"(", "size": 18, "color": "#222222", "align": "right"})";
}

// Symbol i places the next few symbols of its group, so the placement graph is deep but
// acyclic. Groups of 16 keep one arrival under the loader's limit on the instances it may
// create: the first symbol of a group holds some 12,600 below it.
constexpr int kGroup = 16;

std::string generatePack(int symbolCount) {
    std::string json = R"({"format": 1, "stage": {"width": 1280, "height": 800, "fps": 24, "background": "#FFF8E7"},
      "sounds": {"beep": {"tone": {"hz": 660, "seconds": 0.2}}},
      "symbols": {"RootClip": {"frames": 8, "scenes": [{"name": "A", "frames": 4}, {"name": "B", "frames": 4}],
                               "labels": {"start": 1, "b": 5}, "sounds": [{"frame": 1, "sound": "beep"}],
                               "layers": [[{"symbol": "S0", "name": "first"}]]})";
    for (int i = 0; i < symbolCount; ++i) {
        json += ",\"S" + std::to_string(i) + R"(": {"frames": 8, "labels": {"in": 1, "out": 8}, "layers": [[)" +
                shapes(i) + "]";
        json += ",[";
        for (int k = 1; k <= 3 && (i / kGroup) * kGroup + kGroup > i + k && i + k < symbolCount; ++k) {
            if (k > 1) json += ",";
            json += R"({"symbol": "S)" + std::to_string(i + k) + R"(", "name": "c)" + std::to_string(k) +
                    R"(", "frames": [)" + std::to_string(k) + R"(, 8], "x": 12.5, "y": -4, "scaleX": 0.5, "alpha": 0.8,)"
                    R"( "tween": {"x": [0, 100], "alpha": [0.2, 1]}})";
        }
        json += "],[" + shapes(i + 7) + "]]}";
    }
    json += "}}";
    return json;
}

void loadGeneratedPack(benchmark::State& state) {
    const std::string json = generatePack(static_cast<int>(state.range(0)));
    PackFileReader noFiles = [](const std::string&) { return std::optional<std::string>(); };
    for (auto _ : state) {
        auto pack = loadContentPackFromText(json, "bench.json", noFiles);
        benchmark::DoNotOptimize(pack);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(json.size()));
    state.counters["bytes"] = static_cast<double>(json.size());
}
BENCHMARK(loadGeneratedPack)->Arg(720)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace huruf
