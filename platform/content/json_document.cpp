#include "platform/content/json_document.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/content/content_loader.h"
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

// Receives the parser's events and appends nodes to the document.
class JsonDocumentBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    JsonDocumentBuilder(JsonDocument& document, std::string_view text) : m_doc(document), m_text(text) {
        m_doc.m_nodes.reserve(std::min<std::size_t>(text.size() / 8 + 16, kMaxJsonValues));
        m_doc.m_chars.reserve(text.size() / 16 + 16);
    }

    bool null() { return add(JsonDocument::Type::Null) != JsonDocument::kNone; }
    bool boolean(bool v) {
        const std::uint32_t index = add(JsonDocument::Type::Boolean);
        if (index == JsonDocument::kNone) return false;
        m_doc.m_nodes[index].boolean = v;
        return true;
    }
    bool number_integer(number_integer_t v) { return number(static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) { return number(static_cast<double>(v)); }
    bool number_float(number_float_t v, const string_t&) { return number(v); }
    bool string(string_t& v) {
        if (v.size() > kMaxJsonStringBytes) return fail(pointer(true), tooLong("string"));
        const std::uint32_t index = add(JsonDocument::Type::String);
        if (index == JsonDocument::kNone) return false;
        std::uint32_t offset = m_doc.m_keys[intern(v)].offset;
        JsonDocument::Node& n = m_doc.m_nodes[index];
        n.text = offset;
        n.count = static_cast<std::uint32_t>(v.size());
        return true;
    }
    bool binary(binary_t&) { return fail(pointer(true), "binary values are not JSON"); }

    bool start_object(std::size_t) { return open(JsonDocument::Type::Object); }
    bool start_array(std::size_t) { return open(JsonDocument::Type::Array); }
    bool end_array() {
        m_frames.pop_back();
        return true;
    }
    bool end_object() {
        if (!checkDuplicateKeys()) return false;
        m_frames.pop_back();
        return true;
    }

    bool key(string_t& k) {
        if (k.size() > kMaxJsonStringBytes) return fail(pointer(false), tooLong("key"));
        Frame& top = m_frames.back();
        top.key = intern(k);
        top.haveKey = true;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        m_syntaxErrorAt = position;
        return fail(pointer(true), "not JSON: " + describe(position, e.what()));
    }

    // Where the parser found a syntax error, in characters read; npos when it did not.
    std::size_t syntaxErrorAt() const { return m_syntaxErrorAt; }

    const std::string& errorPointer() const { return m_errorPointer; }
    const std::string& errorProblem() const { return m_errorProblem; }

private:
    struct Frame {
        std::uint32_t node;
        std::uint32_t last = JsonDocument::kNone;  // last child so far
        std::uint32_t key = 0;
        bool haveKey = false;
    };

    // The index of a distinct string in the document's table, added on first sight: packs
    // repeat the same keys, shape kinds and colours many thousands of times.
    // The table holds only indices, and hashes and compares the text they name, so a
    // document of many distinct strings costs a few bytes more for each, not a copy.
    std::uint32_t intern(const std::string& s) {
        if (auto it = m_interned.find(std::string_view(s)); it != m_interned.end()) return *it;
        const auto index = static_cast<std::uint32_t>(m_doc.m_keys.size());
        m_doc.m_keys.push_back({static_cast<std::uint32_t>(m_doc.m_chars.size()), static_cast<std::uint32_t>(s.size())});
        m_doc.m_chars.append(s);
        m_interned.insert(index);
        return index;
    }

    static std::string tooLong(const char* what) {
        return std::string("a ") + what + " is longer than " + std::to_string(kMaxJsonStringBytes / 1024) + " KiB";
    }

    bool number(double v) {
        const std::uint32_t index = add(JsonDocument::Type::Number);
        if (index == JsonDocument::kNone) return false;
        m_doc.m_nodes[index].number = v;
        return true;
    }

    // Appends a node as the next child of the open container (or as the root); kNone
    // when the document already holds as many values as it may.
    std::uint32_t add(JsonDocument::Type type) {
        auto index = static_cast<std::uint32_t>(m_doc.m_nodes.size());
        if (index >= kMaxJsonValues) {
            fail(pointer(true), "the file holds more than " + std::to_string(kMaxJsonValues) + " values");
            return JsonDocument::kNone;
        }
        JsonDocument::Node n;
        n.type = type;
        if (!m_frames.empty()) {
            Frame& top = m_frames.back();
            JsonDocument::Node& parent = m_doc.m_nodes[top.node];
            if (parent.type == JsonDocument::Type::Object) {
                n.key = top.key;
                top.haveKey = false;
            }
            if (top.last == JsonDocument::kNone) parent.first = index;
            else m_doc.m_nodes[top.last].next = index;
            ++parent.count;
            top.last = index;
        }
        m_doc.m_nodes.push_back(n);
        return index;
    }

    bool open(JsonDocument::Type type) {
        if (m_frames.size() >= static_cast<std::size_t>(kMaxNesting))
            return fail(pointer(true), "nesting is deeper than " + std::to_string(kMaxNesting));
        const std::uint32_t index = add(type);
        if (index == JsonDocument::kNone) return false;
        m_frames.push_back(Frame{index});
        return true;
    }

    // Keys of the object being closed must differ: pairwise for small objects, sorted
    // for large ones.
    bool checkDuplicateKeys() {
        const JsonDocument::Node& object = m_doc.m_nodes[m_frames.back().node];
        if (object.count < 2) return true;
        std::optional<std::string_view> repeated;
        if (object.count <= 16) {
            for (auto i = object.first; i != JsonDocument::kNone && !repeated; i = m_doc.m_nodes[i].next) {
                std::string_view key = m_doc.key(m_doc.m_nodes[i]);
                for (auto j = m_doc.m_nodes[i].next; j != JsonDocument::kNone; j = m_doc.m_nodes[j].next) {
                    std::string_view other = m_doc.key(m_doc.m_nodes[j]);
                    if (other.size() == key.size() && other == key) {
                        repeated = key;
                        break;
                    }
                }
            }
        } else {
            std::vector<std::string_view> keys;
            keys.reserve(object.count);
            for (auto i = object.first; i != JsonDocument::kNone; i = m_doc.m_nodes[i].next)
                keys.push_back(m_doc.key(m_doc.m_nodes[i]));
            std::sort(keys.begin(), keys.end());
            if (auto it = std::adjacent_find(keys.begin(), keys.end()); it != keys.end()) repeated = *it;
        }
        if (!repeated) return true;
        std::string where = pointer(false);
        if (where == "/") where.clear();
        return fail(where + "/" + escapePointerSegment(*repeated), "duplicate key \"" + std::string(*repeated) + "\"");
    }

    // Segment of a container's child: its key in objects, its index in arrays.
    std::string childSegment(const Frame& frame, std::uint32_t child, bool next) const {
        const JsonDocument::Node& parent = m_doc.m_nodes[frame.node];
        if (parent.type == JsonDocument::Type::Object) {
            if (next) {
                const JsonDocument::Text& key = m_doc.m_keys[frame.key];
                return escapePointerSegment({m_doc.m_chars.data() + key.offset, key.length});
            }
            return escapePointerSegment(m_doc.key(m_doc.m_nodes[child]));
        }
        return std::to_string(next ? parent.count : parent.count - 1);
    }

    // Pointer of the innermost open container, or of the value being read in it.
    std::string pointer(bool withNext) const {
        std::string out;
        for (std::size_t i = 1; i < m_frames.size(); ++i)
            out += "/" + childSegment(m_frames[i - 1], m_frames[i].node, false);
        if (withNext && !m_frames.empty()) {
            const Frame& top = m_frames.back();
            bool isObject = m_doc.m_nodes[top.node].type == JsonDocument::Type::Object;
            if (!isObject || top.haveKey) out += "/" + childSegment(top, JsonDocument::kNone, true);
        }
        return out.empty() ? "/" : out;
    }

    bool fail(std::string pointer, std::string problem) {
        if (m_errorProblem.empty()) {
            m_errorPointer = std::move(pointer);
            m_errorProblem = std::move(problem);
        }
        return false;
    }

public:
    // "line 3, column 7: unexpected end of input; expected '}'" from the parser's message.
    std::string describe(std::size_t position, const std::string& what) const {
        // The parser's position counts the characters read, the offending one included.
        std::size_t line = 1, column = 0;
        std::size_t end = std::min(position, m_text.size());
        for (std::size_t i = 0; i < end; ++i) {
            if (m_text[i] == '\n') {
                ++line;
                column = 0;
            } else {
                ++column;
            }
        }
        std::string detail = what;
        if (auto dash = detail.find(" - "); dash != std::string::npos) detail = detail.substr(dash + 3);
        else if (auto colon = detail.rfind(": "); colon != std::string::npos) detail = detail.substr(colon + 2);
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + detail;
    }

private:
    JsonDocument& m_doc;
    std::string_view m_text;
    std::vector<Frame> m_frames;
    // Indices into the document's table of distinct strings, looked up by their text.
    struct InternedText {
        const JsonDocument* doc;
        std::string_view text(std::uint32_t index) const {
            const JsonDocument::Text& t = doc->m_keys[index];
            return {doc->m_chars.data() + t.offset, t.length};
        }
    };
    struct InternedHash : InternedText {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
        std::size_t operator()(std::uint32_t index) const { return (*this)(text(index)); }
    };
    struct InternedEqual : InternedText {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const { return view(a) == view(b); }
        std::string_view view(std::string_view s) const { return s; }
        std::string_view view(std::uint32_t index) const { return text(index); }
    };
    std::unordered_set<std::uint32_t, InternedHash, InternedEqual> m_interned{
        0, InternedHash{{&m_doc}}, InternedEqual{{&m_doc}}};
    std::string m_errorPointer, m_errorProblem;
    std::size_t m_syntaxErrorAt = std::string::npos;
};

JsonDocument JsonDocument::parse(std::string_view text, const std::string& file) {
    if (text.size() > kMaxFileBytes) throw ContentError(file, "/", "file is larger than 64 MiB");
    JsonDocument document;
    // The parser takes a NUL byte for the end of its input, but the whole file is the
    // document and JSON has no place for a raw NUL: the text before it is parsed to find
    // the value it stands in, and the NUL is refused there.
    const std::size_t nul = text.find('\0');
    JsonDocumentBuilder builder(document, text);
    const std::string_view parsed = text.substr(0, nul);
    bool ok = Json::sax_parse(parsed.begin(), parsed.end(), &builder, Json::input_format_t::json, true, false);
    const bool endedAtNul = ok || (builder.syntaxErrorAt() != std::string::npos && builder.syntaxErrorAt() >= nul);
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
