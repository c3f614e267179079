// Reading tile texts: a usual one, and texts of many tags that never close, numeric
// entities without their ';', bare values, and a long link around many runs, each under
// the 64 KiB a text may have.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/runtime/html_text.h"

namespace {

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

void BM_ParseHtmlText(benchmark::State& state) {
    static const std::string kTexts[] = {
        "<p><b><font color=\"#FF0000\">https://example.org/a?x=1&amp;y=2</font></b></p>",
        repeated(" <a", 20000),
        repeated("<a=", 20000),
        repeated("&#1", 20000),
        repeated("<a x='", 10000),
        // One long address around thousands of runs.
        "<a href=\"" + std::string(30000, 'x') + "\">" + repeated("<b>x</b>y", 3800),
    };
    const std::string& text = kTexts[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(huruf::parseHtmlText(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ParseHtmlText)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
