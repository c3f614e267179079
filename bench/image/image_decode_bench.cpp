// Decoding fetched pictures at the largest side a content server may send: a progressive
// 4096 x 4096 JPEG as an encoder makes it, and the same with its last scan repeated until
// it holds 499 and 2,000 scans, which are refused before decoding.

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include "jpeg_fixtures.h"
#include "platform/image/image_decoder.h"

namespace {

void BM_DecodeProgressive4096(benchmark::State& state) {
    static const std::vector<std::uint8_t> made = huruf::test::encodedJpeg(4096, 4096, TJFLAG_PROGRESSIVE, true);
    const int scans = int(state.range(0));
    const std::vector<std::uint8_t> jpeg = scans ? huruf::test::withScans(made, scans) : made;
    bool decoded = false;
    for (auto _ : state) {
        huruf::ImageError error;
        decoded = huruf::decodeJpeg(jpeg, huruf::ImageLimits{}, error).has_value();
    }
    state.SetLabel(decoded ? "decoded" : "refused");
}
BENCHMARK(BM_DecodeProgressive4096)->Arg(0)->Arg(499)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
