// Measuring the default pack's sound files, as loading does: the facts of every file, one
// thread.

#include <benchmark/benchmark.h>

#include <set>
#include <string_view>
#include <vector>

#include "app/default_pack.h"
#include "platform/content/sound_facts.h"

namespace huruf {
namespace {

std::vector<std::string_view> defaultPackSoundFiles() {
    static const auto pack = loadDefaultPack();
    // Files are told apart by the address of their first byte: sounds sharing one buffer count
    // once, while equal bytes at two addresses would count twice.
    std::set<const char*> seen;
    std::vector<std::string_view> files;
    for (const auto& [id, sound] : pack->sounds)
        if (!sound.file.empty() && seen.insert(sound.file.data()).second) files.push_back(sound.file);
    return files;
}

void BM_MeasureDefaultPackSoundFiles(benchmark::State& state) {
    // Listed before the timed loop, so loading the pack is not measured.
    const std::vector<std::string_view> files = defaultPackSoundFiles();
    for (auto _ : state) {
        for (std::string_view file : files) {
            // A new SoundAsset per file keeps one file's facts out of the next; DoNotOptimize
            // stops the compiler discarding the result.
            SoundAsset sound;
            content::readSoundFacts(file, sound);
            benchmark::DoNotOptimize(sound.frames);
        }
    }
    state.counters["files"] = double(files.size());
}
BENCHMARK(BM_MeasureDefaultPackSoundFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace huruf
