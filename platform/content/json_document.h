#pragma once
// A compact, read-only JSON tree: nodes in one array, strings in one buffer. It is built
// from parser events with an explicit stack, so nesting deeper than the limit, duplicate
// keys and syntax errors are refused with the pointer of the offending value, and no
// recursion depends on the input.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace huruf::content {

class JsonDocument {
public:
    enum class Type : std::uint8_t { Null, Boolean, Number, String, Array, Object };
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    struct Node {
        Type type = Type::Null;
        bool boolean = false;
        std::uint32_t next = kNone;   // next sibling in the parent
        std::uint32_t count = 0;      // containers: number of children; strings: length
        std::uint32_t keyOffset = 0, keyLength = 0;  // object members: their key
        // One value by type, sharing its place: a large pack has hundreds of thousands of nodes.
        union {
            std::uint32_t first = kNone;  // containers: first child
            std::uint32_t text;           // strings: offset into the character buffer
            double number;                // numbers
        };
    };

    // Throws ContentError naming file.
    static JsonDocument parse(std::string_view text, const std::string& file);

    const Node& node(std::uint32_t index) const { return m_nodes[index]; }
    std::string_view string(const Node& n) const { return {m_chars.data() + n.text, n.count}; }
    std::string_view key(const Node& n) const { return {m_chars.data() + n.keyOffset, n.keyLength}; }

private:
    friend class JsonDocumentBuilder;
    std::vector<Node> m_nodes;  // the root is node 0
    std::string m_chars;
};

// One JSON pointer segment, with "~" and "/" escaped.
std::string escapePointerSegment(std::string_view segment);

}  // namespace huruf::content
