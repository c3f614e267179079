/*
 * Reads a JSON text in two ways and tells where the results part. readWithOracle drives nlohmann's
 * SAX parser, whose events ParserEvents passes to a JsonDocumentBuilder working on the verdict's
 * own document; readWithLoader calls JsonDocument::parse and turns its ContentError into the same
 * kind of verdict. verdictDifference compares the outcomes first and then walks both trees in step
 * from node 0. Refusals are compared by pointer and problem alone, so what their documents hold
 * does not matter.
 */
#include "json_oracle.h"

#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/content_loader.h"
#include "platform/content/json_document_builder.h"

namespace huruf::content {

namespace {

using Json = nlohmann::json;

// nlohmann's parser events, handed to the builder; it also names syntax errors.
class ParserEvents {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit ParserEvents(JsonDocumentBuilder& builder) : m_builder(builder) {}

    bool null() { return m_builder.null(); }
    bool boolean(bool v) { return m_builder.boolean(v); }
    // Integers become doubles here, so those past 2^53 may round: 9007199254740993 arrives as
    // 9007199254740992. The parser gives "-0" as the integer 0, which becomes +0.0, while "-0.0"
    // comes through number_float and keeps its sign.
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

    // The parser's message keeps what follows its context ("syntax error while parsing
    // value - "), or what follows its last colon when it has none.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        // Only a syntax error sets this. A refusal by the builder leaves it at npos, which is how
        // readWithOracle tells the two apart.
        m_syntaxErrorAt = position;
        std::string detail = e.what();
        // The first dash is the one after the context, so a " - " or ": " in input quoted later in
        // the message survives. With neither mark the whole message stays.
        if (auto dash = detail.find(" - "); dash != std::string::npos) detail = detail.substr(dash + 3);
        else if (auto colon = detail.rfind(": "); colon != std::string::npos) detail = detail.substr(colon + 2);
        return m_builder.fail(m_builder.pointer(true), "not JSON: " + m_builder.describe(position, detail));
    }

    std::size_t syntaxErrorAt() const { return m_syntaxErrorAt; }

private:
    JsonDocumentBuilder& m_builder;
    std::size_t m_syntaxErrorAt = std::string::npos;
};

void refuse(JsonVerdict& verdict, std::string pointer, std::string problem) {
    verdict.ok = false;
    verdict.pointer = std::move(pointer);
    verdict.problem = std::move(problem);
}

std::string describeNode(const JsonDocument& doc, const JsonDocument::Node& n) {
    switch (n.type) {
        case JsonDocument::Type::Null: return "null";
        case JsonDocument::Type::Boolean: return n.boolean ? "true" : "false";
        // std::to_string prints six decimals, so numbers that differ only beyond them look alike
        // in the message.
        case JsonDocument::Type::Number: return "number " + std::to_string(doc.number(n));
        case JsonDocument::Type::String: return "string \"" + std::string(doc.string(n)) + "\"";
        case JsonDocument::Type::Array: return "array of " + std::to_string(n.count);
        case JsonDocument::Type::Object: return "object of " + std::to_string(n.count);
    }
    return "?";
}

// Looks at the two nodes alone: containers match on type, key and number of children, and the
// children themselves are left to the walk in verdictDifference.
bool sameNode(const JsonDocument& a, const JsonDocument::Node& x, const JsonDocument& b, const JsonDocument::Node& y) {
    if (x.type != y.type || a.key(x) != b.key(y)) return false;
    switch (x.type) {
        case JsonDocument::Type::Null: return true;
        case JsonDocument::Type::Boolean: return x.boolean == y.boolean;
        case JsonDocument::Type::Number: {
            const double p = a.number(x), q = b.number(y);
            // Compares bits, not values, so 0.0 and -0.0 count as different.
            return std::memcmp(&p, &q, sizeof p) == 0;
        }
        case JsonDocument::Type::String: return a.string(x) == b.string(y);
        case JsonDocument::Type::Array:
        case JsonDocument::Type::Object: return x.count == y.count;
    }
    return false;
}

}  // namespace

JsonVerdict readWithOracle(std::string_view text) {
    JsonVerdict verdict;
    const std::size_t nul = text.find('\0');
    JsonDocumentBuilder builder(verdict.document, text);
    ParserEvents events(builder);
    const std::string_view parsed = text.substr(0, nul);
    // The parser sees only the bytes before the first NUL, or the whole text when there is none.
    // The last two arguments refuse anything after the root value and refuse comments.
    const bool ok = Json::sax_parse(parsed.begin(), parsed.end(), &events, Json::input_format_t::json, true, false);
    // The parser's position counts from 1, nul from 0. In "[1" before a NUL, nul is 2 and the
    // input runs out at position 3, so the NUL is blamed. In "[x 1" before a NUL, the error at 2
    // is short of nul = 4 and stands. A builder's refusal also stands, as its position is npos.
    const bool endedAtNul = ok || (events.syntaxErrorAt() != std::string::npos && events.syntaxErrorAt() >= nul);
    if (nul != std::string_view::npos && endedAtNul) {
        refuse(verdict, ok ? "/" : builder.errorPointer(), "not JSON: " + builder.describe(nul + 1, "unexpected NUL character"));
    } else if (!ok) {
        if (builder.errorProblem().empty()) refuse(verdict, "/", "not JSON");
        else refuse(verdict, builder.errorPointer(), builder.errorProblem());
    } else {
        verdict.ok = true;
    }
    return verdict;
}

JsonVerdict readWithLoader(std::string_view text) {
    JsonVerdict verdict;
    // Only a ContentError counts as a refusal; any other exception passes on to the caller.
    try {
        verdict.document = JsonDocument::parse(text, "t.json");
        verdict.ok = true;
    } catch (const ContentError& e) {
        refuse(verdict, e.pointer(), e.problem());
    }
    return verdict;
}

std::string verdictDifference(const JsonVerdict& loader, const JsonVerdict& oracle) {
    if (loader.ok != oracle.ok || loader.pointer != oracle.pointer || loader.problem != oracle.problem) {
        const auto said = [](const JsonVerdict& v) { return v.ok ? std::string("a document") : v.pointer + ": " + v.problem; };
        return "the loader gives " + said(loader) + "\n      the oracle gives " + said(oracle);
    }
    if (!loader.ok) return {};
    // Both documents come from one builder fed the same events: node by node, in document
    // order, they must be the same.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pending{{0, 0}};
    while (!pending.empty()) {
        const auto [i, j] = pending.back();
        pending.pop_back();
        const JsonDocument::Node& x = loader.document.node(i);
        const JsonDocument::Node& y = oracle.document.node(j);
        if (!sameNode(loader.document, x, oracle.document, y))
            return "node " + std::to_string(i) + ": the loader has " + describeNode(loader.document, x) +
                   ", the oracle " + describeNode(oracle.document, y);
        if (x.type != JsonDocument::Type::Array && x.type != JsonDocument::Type::Object) continue;
        // sameNode has found the counts equal, so both sibling lists should end together and
        // testing p is enough. The explicit stack keeps deep nesting off the call stack.
        for (std::uint32_t p = x.first, q = y.first; p != JsonDocument::kNone; p = loader.document.node(p).next,
                           q = oracle.document.node(q).next)
            pending.emplace_back(p, q);
    }
    return {};
}

}  // namespace huruf::content
