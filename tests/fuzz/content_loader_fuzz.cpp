// Feeds arbitrary bytes to the content loader as a content.json: it must refuse or load,
// never crash, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/content/content_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        huruf::loadContentPackFromText(std::string_view(reinterpret_cast<const char*>(data), size),
                                       "fuzz/content.json",
                                       [](const std::string&) { return std::optional<std::string>(); });
    } catch (const huruf::ContentError&) {
    }
    return 0;
}
