#include "platform/content/json_document_builder.h"

#include <algorithm>
#include <optional>

#include "platform/content/load_limits.h"

namespace huruf::content {

JsonDocumentBuilder::JsonDocumentBuilder(JsonDocument& document, std::string_view text) : m_doc(document), m_text(text) {
    m_doc.m_nodes.reserve(std::min<std::size_t>(text.size() / 8 + 16, kMaxJsonValues));
    m_doc.m_chars.reserve(text.size() / 16 + 16);
}

bool JsonDocumentBuilder::boolean(bool v) {
    const std::uint32_t index = add(JsonDocument::Type::Boolean);
    if (index == JsonDocument::kNone) return false;
    m_doc.m_nodes[index].boolean = v;
    return true;
}

bool JsonDocumentBuilder::number(double v) {
    const std::uint32_t index = add(JsonDocument::Type::Number);
    if (index == JsonDocument::kNone) return false;
    m_doc.m_nodes[index].number = v;
    return true;
}

bool JsonDocumentBuilder::string(std::string_view v) {
    if (v.size() > kMaxJsonStringBytes) return fail(pointer(true), tooLong("string"));
    const std::uint32_t index = add(JsonDocument::Type::String);
    if (index == JsonDocument::kNone) return false;
    std::uint32_t offset = m_doc.m_keys[intern(v)].offset;
    JsonDocument::Node& n = m_doc.m_nodes[index];
    n.text = offset;
    n.count = static_cast<std::uint32_t>(v.size());
    return true;
}

bool JsonDocumentBuilder::key(std::string_view k) {
    if (k.size() > kMaxJsonStringBytes) return fail(pointer(false), tooLong("key"));
    Frame& top = m_frames.back();
    top.key = intern(k);
    top.haveKey = true;
    return true;
}

bool JsonDocumentBuilder::endObject() {
    if (!checkDuplicateKeys()) return false;
    m_frames.pop_back();
    return true;
}

// The index of a distinct string in the document's table, added on first sight: packs
// repeat the same keys, shape kinds and colours many thousands of times.
// The table holds only indices, and hashes and compares the text they name, so a
// document of many distinct strings costs a few bytes more for each, not a copy.
std::uint32_t JsonDocumentBuilder::intern(std::string_view s) {
    if (auto it = m_interned.find(s); it != m_interned.end()) return *it;
    const auto index = static_cast<std::uint32_t>(m_doc.m_keys.size());
    m_doc.m_keys.push_back({static_cast<std::uint32_t>(m_doc.m_chars.size()), static_cast<std::uint32_t>(s.size())});
    m_doc.m_chars.append(s);
    m_interned.insert(index);
    return index;
}

std::string JsonDocumentBuilder::tooLong(const char* what) {
    return std::string("a ") + what + " is longer than " + std::to_string(kMaxJsonStringBytes / 1024) + " KiB";
}

// Appends a node as the next child of the open container (or as the root); kNone
// when the document already holds as many values as it may.
std::uint32_t JsonDocumentBuilder::add(JsonDocument::Type type) {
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

bool JsonDocumentBuilder::open(JsonDocument::Type type) {
    if (m_frames.size() >= static_cast<std::size_t>(kMaxNesting))
        return fail(pointer(true), "nesting is deeper than " + std::to_string(kMaxNesting));
    const std::uint32_t index = add(type);
    if (index == JsonDocument::kNone) return false;
    m_frames.push_back(Frame{index});
    return true;
}

// Keys of the object being closed must differ: pairwise for small objects, sorted
// for large ones.
bool JsonDocumentBuilder::checkDuplicateKeys() {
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
std::string JsonDocumentBuilder::childSegment(const Frame& frame, std::uint32_t child, bool next) const {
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

std::string JsonDocumentBuilder::pointer(bool withNext) const {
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

bool JsonDocumentBuilder::fail(std::string pointer, std::string problem) {
    if (m_errorProblem.empty()) {
        m_errorPointer = std::move(pointer);
        m_errorProblem = std::move(problem);
    }
    return false;
}

std::string JsonDocumentBuilder::describe(std::size_t position, const std::string& what) const {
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

}  // namespace huruf::content
