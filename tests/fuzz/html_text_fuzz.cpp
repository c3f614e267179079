// Feeds arbitrary bytes to what reads a content server's texts: made valid UTF-8, they hold
// no NUL and stay as they are when made valid again; parsed as HTML, they give runs whose
// texts join to the plain text. Nothing may crash, read out of bounds, or take longer than
// the time limit scripts/fuzz gives each input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/runtime/html_text.h"
#include "platform/runtime/valid_utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = huruf::validUtf8(bytes);
    if (text.find('\0') != std::string::npos || huruf::validUtf8(text) != text) std::abort();
    for (std::string_view html : {bytes, std::string_view(text)}) {
        const huruf::HtmlText parsed = huruf::parseHtmlText(html);
        std::string joined;
        for (const huruf::TextRun& run : parsed.runs) joined += run.text;
        if (joined != parsed.plain) std::abort();
    }
    return 0;
}
