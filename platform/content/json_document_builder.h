#pragma once
// Builds a JsonDocument from a parser's events, in document order, and holds the document
// to its limits: values, string length, nesting and duplicate keys. Each event returns
// false once the document is refused; the first refusal's JSON pointer and problem stay.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/content/json_document.h"

namespace huruf::content {

class JsonDocumentBuilder {
public:
    JsonDocumentBuilder(JsonDocument& document, std::string_view text);

    bool null() { return add(JsonDocument::Type::Null) != JsonDocument::kNone; }
    bool boolean(bool v);
    bool number(double v);
    bool string(std::string_view v);
    bool key(std::string_view k);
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
    // "line 3, column 7: unexpected end of input; expected '}'" from a parser's message,
    // with `position` counting the characters read, the offending one included.
    std::string describe(std::size_t position, const std::string& what) const;

    const std::string& errorPointer() const { return m_errorPointer; }
    const std::string& errorProblem() const { return m_errorProblem; }

private:
    struct Frame {
        std::uint32_t node;
        std::uint32_t last = JsonDocument::kNone;  // last child so far
        std::uint32_t key = 0;
        bool haveKey = false;
    };

    std::uint32_t intern(std::string_view s);
    static std::string tooLong(const char* what);
    std::uint32_t add(JsonDocument::Type type);
    bool open(JsonDocument::Type type);
    bool checkDuplicateKeys();
    std::string childSegment(const Frame& frame, std::uint32_t child, bool next) const;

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
};

}  // namespace huruf::content
