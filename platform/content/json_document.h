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

    // A large pack has hundreds of thousands of nodes, so a node is kept to 16 bytes: its
    // key is an index into the document's distinct strings, sharing a word with its type,
    // and its one value by type shares a place; numbers are kept beside the nodes.
    struct Node {
        std::uint32_t next = kNone;   // next sibling in the parent
        std::uint32_t count = 0;      // containers: number of children; strings: length
        std::uint32_t key : 23 = 0;   // object members: index of their key (0: none)
        bool boolean : 1 = false;
        Type type : 8 = Type::Null;
        union {
            std::uint32_t first = kNone;  // containers: first child
            std::uint32_t text;           // strings: offset into the character buffer
            std::uint32_t numberAt;       // numbers: index into the numbers
        };
    };

    // Throws ContentError naming file.
    static JsonDocument parse(std::string_view text, const std::string& file);

    const Node& node(std::uint32_t index) const { return m_nodes[index]; }
    std::string_view string(const Node& n) const { return {m_chars.data() + n.text, n.count}; }
    double number(const Node& n) const { return m_numbers[n.numberAt]; }
    std::string_view key(const Node& n) const {
        const Text& k = m_keys[n.key];
        return {m_chars.data() + k.offset, k.length};
    }

private:
    friend class JsonDocumentBuilder;
    struct Text {
        std::uint32_t offset = 0, length = 0;
    };
    std::vector<Node> m_nodes;  // the root is node 0
    std::vector<double> m_numbers;
    std::vector<Text> m_keys{Text{}};
    std::string m_chars;        // each distinct string and key once
};

// One JSON pointer segment, with "~" and "/" escaped.
std::string escapePointerSegment(std::string_view segment);

}  // namespace huruf::content
