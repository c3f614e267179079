// Feeds arbitrary bytes to the content loader as a content.json: it must refuse or load,
// never crash, hang or read out of bounds. Its JSON reader must also read the bytes as the
// way the loader used to read content.json does (tests/content/json_oracle.h): the same
// document or the same pointer and problem; any difference stops the run.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "json_oracle.h"
#include "platform/content/content_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string difference =
        huruf::content::verdictDifference(huruf::content::readWithLoader(text), huruf::content::readWithOracle(text));
    if (!difference.empty()) {
        std::fprintf(stderr, "the JSON reader and its oracle differ:\n      %s\n", difference.c_str());
        __builtin_trap();
    }
    try {
        huruf::loadContentPackFromText(text, "fuzz/content.json",
                                       [](const std::string&) { return std::optional<std::string>(); });
    } catch (const huruf::ContentError&) {
    }
    return 0;
}
