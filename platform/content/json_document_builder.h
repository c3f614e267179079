#pragma once
// Builds a JsonDocument from a parser's events, in document order, and holds the document
// to its limits: values, string length, nesting and duplicate keys. Each event returns
// false once the document is refused; the first refusal's JSON pointer and problem stay.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/json_document.h"
#include "platform/content/load_limits.h"

namespace huruf::content {

class JsonDocumentBuilder {
public:
    JsonDocumentBuilder(JsonDocument& document, std::string_view text);

    bool null() { return add(JsonDocument::Type::Null) != JsonDocument::kNone; }
    bool boolean(bool v) {
        const std::uint32_t index = add(JsonDocument::Type::Boolean);
        if (index == JsonDocument::kNone) return false;
        m_doc.m_nodes[index].boolean = v;
        return true;
    }
    bool number(double v) {
        const std::uint32_t index = add(JsonDocument::Type::Number);
        if (index == JsonDocument::kNone) return false;
        m_doc.m_nodes[index].numberAt = static_cast<std::uint32_t>(m_doc.m_numbers.size());
        m_doc.m_numbers.push_back(v);
        return true;
    }
    bool string(std::string_view v);
    bool key(std::string_view k);
    // The key that followed the last one in the last object of this kind, when it is written
    // in JSON as it reads; empty when there is none. A reader that finds it next in the text
    // takes it with expectedKeyFound() instead of reading it and calling key().
    std::string_view expectedKey() const {
        const Frame& top = m_frames.back();
        const StringFacts& facts = m_facts[m_facts[top.key].after];
        if (!facts.plain) return {};
        const JsonDocument::Text& t = m_doc.m_keys[m_facts[top.key].after];
        return {m_doc.m_chars.data() + t.offset, t.length};
    }
    bool expectedKeyFound() {
        Frame& top = m_frames.back();
        return takeKey(top, m_facts[top.key].after);
    }
    bool startObject() { return open(JsonDocument::Type::Object); }
    bool startArray() { return open(JsonDocument::Type::Array); }
    bool endObject();
    bool endArray() {
        m_frames.pop_back();
        return true;
    }

    // Refuses the document; only the first refusal is kept.
    bool fail(std::string pointer, std::string problem);
    // Pointer of the innermost open container, or of the value being read in it.
    std::string pointer(bool withNext) const;
    // "line 3, column 7: unexpected end of input; expected '}'", with `position` counting
    // the characters read, the offending one included.
    std::string describe(std::size_t position, std::string_view detail) const;

    const std::string& errorPointer() const { return m_errorPointer; }
    const std::string& errorProblem() const { return m_errorProblem; }

private:
    struct Frame {
        std::uint32_t node;
        std::uint32_t last = JsonDocument::kNone;  // last child so far
        std::uint32_t key = 0;
        bool haveKey = false;
        bool object = false;
        bool mayRepeat = false;  // objects: whether the check for repeated keys must run
    };

    std::uint32_t intern(std::string_view s);
    static std::string tooLong(const char* what);
    // Appends a node as the next child of the open container (or as the root); kNone
    // when the document already holds as many values as it may. Called for every value,
    // so written here to be inlined.
#if defined(__GNUC__)
    [[gnu::always_inline]]
#endif
    std::uint32_t add(JsonDocument::Type type) {
        const auto index = static_cast<std::uint32_t>(m_doc.m_nodes.size());
        if (index >= kMaxJsonValues) [[unlikely]]
            return tooManyValues();
        JsonDocument::Node& n = m_doc.m_nodes.emplace_back();
        n.type = type;
        if (!m_frames.empty()) {
            Frame& top = m_frames.back();
            JsonDocument::Node& parent = m_doc.m_nodes[top.node];
            if (top.object) {
                n.key = top.key;
                top.haveKey = false;
            }
            if (top.last == JsonDocument::kNone) parent.first = index;
            else m_doc.m_nodes[top.last].next = index;
            ++parent.count;
            top.last = index;
        }
        return index;
    }
    std::uint32_t tooManyValues();
    bool open(JsonDocument::Type type);
    bool checkDuplicateKeys();
    std::string childSegment(const Frame& frame, std::uint32_t child, bool next) const;

    JsonDocument& m_doc;
    std::string_view m_text;
    std::vector<Frame> m_frames;
    // The document's distinct strings by their text: open addressing over a power-of-two
    // number of slots, each holding a string's index (0: empty) and its hash, so that a
    // probe compares text only when the hashes agree.
    struct Slot {
        std::uint32_t index = 0;
        std::uint32_t hash = 0;
    };
    std::size_t slotOf(std::string_view s, std::uint32_t hash) const;  // its slot, or the empty one it would take
    void growSlots();
    std::vector<Slot> m_slots;
    std::size_t m_strings = 0;
    // What is known of each distinct string, by its index: the key that followed it in the
    // last object that had it as a key (index 0 stands for an object's start); the object
    // that last had it as a key and that object's depth (its frame), so that a key met again
    // in one object marks the object for the check of repeated keys (a nested object that
    // takes over the stamp of an open outer one marks the outer one, which may then meet the
    // key again unseen); and whether it is written in JSON as it reads (no quote, backslash
    // or control character).
    struct StringFacts {
        std::uint32_t after = 0;
        std::uint32_t stampNode = JsonDocument::kNone;
        std::uint32_t stampDepth = 0;
        bool plain = false;
    };
    std::vector<StringFacts> m_facts{StringFacts{}};
    bool takeKey(Frame& top, std::uint32_t index);
    std::string m_errorPointer, m_errorProblem;
};

}  // namespace huruf::content
