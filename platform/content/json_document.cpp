#include "platform/content/json_document.h"

#include <nlohmann/json.hpp>

#include "platform/content/content_loader.h"
#include "platform/content/json_document_builder.h"
#include "platform/content/json_fast_reader.h"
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

using Json = nlohmann::json;

// The full parser's events, handed to the builder; it also names syntax errors.
class FullParserEvents {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit FullParserEvents(JsonDocumentBuilder& builder) : m_builder(builder) {}

    bool null() { return m_builder.null(); }
    bool boolean(bool v) { return m_builder.boolean(v); }
    bool number_integer(number_integer_t v) { return m_builder.number(static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) { return m_builder.number(static_cast<double>(v)); }
    bool number_float(number_float_t v, const string_t&) { return m_builder.number(v); }
    bool string(string_t& v) { return m_builder.string(v); }
    bool binary(binary_t&) { return m_builder.fail(m_builder.pointer(true), "binary values are not JSON"); }
    bool start_object(std::size_t) { return m_builder.startObject(); }
    bool start_array(std::size_t) { return m_builder.startArray(); }
    bool end_object() { return m_builder.endObject(); }
    bool end_array() { return m_builder.endArray(); }
    bool key(string_t& k) { return m_builder.key(k); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        m_syntaxErrorAt = position;
        return m_builder.fail(m_builder.pointer(true), "not JSON: " + m_builder.describe(position, e.what()));
    }

    // Where the parser found a syntax error, in characters read; npos when it did not.
    std::size_t syntaxErrorAt() const { return m_syntaxErrorAt; }

private:
    JsonDocumentBuilder& m_builder;
    std::size_t m_syntaxErrorAt = std::string::npos;
};

JsonDocument JsonDocument::parse(std::string_view text, const std::string& file) {
    if (text.size() > kMaxFileBytes) throw ContentError(file, "/", "file is larger than 64 MiB");
    const std::size_t nul = text.find('\0');
    // Well-formed packs take the fast reader; whatever it refuses is parsed again in full,
    // which accepts what is JSON after all or finds the problem and names it.
    if (nul == std::string_view::npos) {
        JsonDocument document;
        JsonDocumentBuilder builder(document, text);
        if (readJsonFast(text, builder)) return document;
    }
    JsonDocument document;
    // The parser takes a NUL byte for the end of its input, but the whole file is the
    // document and JSON has no place for a raw NUL: the text before it is parsed to find
    // the value it stands in, and the NUL is refused there.
    JsonDocumentBuilder builder(document, text);
    FullParserEvents events(builder);
    const std::string_view parsed = text.substr(0, nul);
    bool ok = Json::sax_parse(parsed.begin(), parsed.end(), &events, Json::input_format_t::json, true, false);
    const bool endedAtNul = ok || (events.syntaxErrorAt() != std::string::npos && events.syntaxErrorAt() >= nul);
    if (nul != std::string_view::npos && endedAtNul) {
        const std::string where = ok ? "/" : builder.errorPointer();
        throw ContentError(file, where, "not JSON: " + builder.describe(nul + 1, "unexpected NUL character"));
    }
    if (!ok) {
        if (builder.errorProblem().empty()) throw ContentError(file, "/", "not JSON");
        throw ContentError(file, builder.errorPointer(), builder.errorProblem());
    }
    return document;
}

}  // namespace huruf::content
