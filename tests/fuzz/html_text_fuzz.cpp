// Feeds arbitrary bytes to the HTML text parser: it must give runs whose texts join to the
// plain text, never crash, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/runtime/html_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const huruf::HtmlText parsed = huruf::parseHtmlText(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string joined;
    for (const huruf::TextRun& run : parsed.runs) joined += run.text;
    if (joined != parsed.plain) std::abort();
    return 0;
}
