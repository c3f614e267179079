#include "platform/content/json_document.h"

#include "platform/content/content_loader.h"
#include "platform/content/json_document_builder.h"
#include "platform/content/json_reader.h"
#include "platform/content/load_limits.h"

namespace huruf::content {

std::string escapePointerSegment(std::string_view segment) {
    std::string out;
    out.reserve(segment.size());
    for (char c : segment) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

JsonDocument JsonDocument::parse(std::string_view text, const std::string& file) {
    if (text.size() > kMaxFileBytes) throw ContentError(file, "/", "file is larger than 64 MiB");
    const std::size_t nul = text.find('\0');
    JsonDocument document;
    // JSON has no place for a raw NUL, but a reader that took it for the end of its input
    // would see the text before it as the whole: that text is read to find the value the
    // NUL stands in, and the NUL is refused there.
    JsonDocumentBuilder builder(document, text);
    const JsonReading reading = readJson(text.substr(0, nul), builder);
    const bool endedAtNul = reading.ok || (reading.syntaxErrorAt != std::string::npos && reading.syntaxErrorAt >= nul);
    if (nul != std::string_view::npos && endedAtNul) {
        const std::string where = reading.ok ? "/" : builder.errorPointer();
        throw ContentError(file, where, "not JSON: " + builder.describe(nul + 1, "unexpected NUL character"));
    }
    if (!reading.ok) {
        if (builder.errorProblem().empty()) throw ContentError(file, "/", "not JSON");
        throw ContentError(file, builder.errorPointer(), builder.errorProblem());
    }
    return document;
}

}  // namespace huruf::content
