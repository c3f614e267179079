/*
 * Turns parser events into the flat arrays of a JsonDocument and refuses the input when a limit is
 * passed or a key repeats. Values are linked by add() to the container on top of m_frames, so a
 * member's key must be reported before its value. Strings and keys share one table in intern(),
 * whose indices serve both m_keys and m_facts. While keys arrive, takeKey() marks the objects in
 * which one may repeat, and endObject() compares keys only in those. The pointer of a refusal is
 * read from the open frames, so it is built before they change.
 */
#include "platform/content/json_document_builder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "platform/content/load_limits.h"
#include "platform/content/same_bytes.h"

namespace huruf::content {

namespace {

// Two words into one, every bit of each moving many of the result.
std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
    std::uint64_t h = (a ^ 0xA0761D6478BD642Full) * 0x9E3779B97F4A7C15ull;
    h ^= std::rotl((b ^ 0xE7037ED1A0B428DBull) * 0xC2B2AE3D27D4EB4Full, 31);
    // A multiplication carries a change only towards the higher bits; the shifts bring it back
    // down to the low ones, which choose the slot in the table.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 33);
}

// A quick hash of a string: keys and values in a pack are mostly a few bytes long, read
// with two loads that may overlap.
std::uint32_t hashOf(std::string_view s) {
    const char* p = s.data();
    const std::size_t n = s.size();
    // The length is part of the hash because the short reads overlap: "a", "aa" and "aaa" all give
    // the same three bytes below.
    std::uint64_t a = 0, b = 0, h = n;
    if (n >= 8) {
        // Sixteen bytes a step, then the last sixteen (or all of a shorter string).
        for (std::size_t i = 0; i + 16 < n; i += 16) h = mix(load64(p + i) ^ h, load64(p + i + 8));
        // Of 40 bytes the loop takes 0 to 31 and these loads 24 to 39; of 10 bytes they take 0 to
        // 7 and 2 to 9.
        a = load64(p + (n >= 16 ? n - 16 : 0));
        b = load64(p + n - 8);
    } else if (n >= 4) {
        a = load32(p);
        b = load32(p + n - 4);
    } else if (n > 0) {
        a = std::uint64_t(static_cast<unsigned char>(p[0])) << 16 |
            std::uint64_t(static_cast<unsigned char>(p[n / 2])) << 8 | static_cast<unsigned char>(p[n - 1]);
    }
    const std::uint64_t m = mix(a ^ h, b ^ 0x8EBC6AF09C88C6E3ull);
    return static_cast<std::uint32_t>(m ^ (m >> 32));
}

}  // namespace

JsonDocumentBuilder::JsonDocumentBuilder(JsonDocument& document, std::string_view text) : m_doc(document), m_text(text) {
    static_assert(sizeof(JsonDocument::Node) == 16);
    // Every value and every key may be a string of its own: their indices must fit a key.
    static_assert(2 * std::uint64_t(kMaxJsonValues) + 1 < (std::uint64_t(1) << 23));
    // Guesses from the text's size, which only save reallocations: 800 bytes of text reserve room
    // for 116 nodes.
    m_doc.m_nodes.reserve(std::min<std::size_t>(text.size() / 8 + 16, kMaxJsonValues));
    m_doc.m_numbers.reserve(std::min<std::size_t>(text.size() / 16 + 16, kMaxJsonValues));
    m_doc.m_chars.reserve(text.size() / 16 + 16);
}

bool JsonDocumentBuilder::string(std::string_view v) {
    // Refused before add(), while pointer(true) still names the place this value would take.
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
    // Objects of one kind list their keys in the same order, so the key that followed the
    // previous one last time is tried before the table.
    const std::uint32_t guess = m_facts[top.key].after;
    const JsonDocument::Text& t = m_doc.m_keys[guess];
    // Index 0 means that no follower is known. Its entry has length 0, so without the first test
    // an empty key would match it.
    if (guess != 0 && t.length == k.size() && sameBytes(m_doc.m_chars.data() + t.offset, k.data(), k.size()))
        return takeKey(top, guess);
    const std::uint32_t index = intern(k);
    // For the first key of an object top.key is 0, so entry 0 learns which key objects start with.
    // After one {"x":1,"y":2}, the next such object finds both keys without hashing.
    m_facts[top.key].after = index;
    return takeKey(top, index);
}

bool JsonDocumentBuilder::takeKey(Frame& top, std::uint32_t index) {
    top.key = index;
    top.haveKey = true;
    StringFacts& facts = m_facts[index];
    if (facts.stampNode == top.node) {
        top.mayRepeat = true;
    } else {
        const auto depth = static_cast<std::uint32_t>(m_frames.size() - 1);
        // The stamp's object is still open if its frame still holds the same node. In
        // {"a":{"a":1}} the inner "a" takes the stamp from the outer object, which is therefore
        // marked, checked at its end and found to have no repeat.
        if (facts.stampNode != JsonDocument::kNone && facts.stampDepth < depth &&
            m_frames[facts.stampDepth].node == facts.stampNode)
            m_frames[facts.stampDepth].mayRepeat = true;
        facts.stampNode = top.node;
        facts.stampDepth = depth;
    }
    return true;
}

bool JsonDocumentBuilder::endObject() {
    // The check reads the object and its pointer from the top frame, so the frame is popped
    // afterwards.
    if (m_frames.back().mayRepeat && !checkDuplicateKeys()) return false;
    m_frames.pop_back();
    return true;
}

std::size_t JsonDocumentBuilder::slotOf(std::string_view s, std::uint32_t hash) const {
    // The mask needs a power-of-two size, and the probe ends only because intern() keeps at least
    // half of the slots empty.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.index == 0) return at;
        if (slot.hash != hash) continue;
        const JsonDocument::Text& t = m_doc.m_keys[slot.index];
        if (t.length == s.size() && sameBytes(m_doc.m_chars.data() + t.offset, s.data(), s.size())) return at;
    }
}

void JsonDocumentBuilder::growSlots() {
    std::vector<Slot> old(m_slots.empty() ? 1024 : m_slots.size() * 2);
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.index == 0) continue;
        // The strings in the table are distinct, so the stored hash is enough to place them again
        // and no text is compared.
        std::size_t at = slot.hash & mask;
        while (m_slots[at].index != 0) at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

// The index of a distinct string in the document's table, added on first sight: packs
// repeat the same keys, shape kinds and colours many thousands of times.
std::uint32_t JsonDocumentBuilder::intern(std::string_view s) {
    // With 512 strings in 1024 slots the next call doubles the table. This comes before slotOf(),
    // since growing would leave the slot reference dangling.
    if ((m_strings + 1) * 2 > m_slots.size()) growSlots();
    const std::uint32_t hash = hashOf(s);
    Slot& slot = m_slots[slotOf(s, hash)];
    if (slot.index != 0) return slot.index;
    // m_keys and m_facts both start with one placeholder and grow together here, so one index fits
    // both and 0 stays free to mark an empty slot.
    const auto index = static_cast<std::uint32_t>(m_doc.m_keys.size());
    m_doc.m_keys.push_back({static_cast<std::uint32_t>(m_doc.m_chars.size()), static_cast<std::uint32_t>(s.size())});
    m_doc.m_chars.append(s);
    // A key holding a quote is stored decoded but written escaped, so it can't be compared with
    // the raw text. The cast keeps UTF-8 bytes from counting as negative and so as control
    // characters.
    const bool plain = std::none_of(s.begin(), s.end(), [](char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
    m_facts.push_back(StringFacts{0, JsonDocument::kNone, 0, plain});
    slot = Slot{index, hash};
    ++m_strings;
    return index;
}

std::string JsonDocumentBuilder::tooLong(const char* what) {
    return std::string("a ") + what + " is longer than " + std::to_string(kMaxJsonStringBytes / 1024) + " KiB";
}

std::uint32_t JsonDocumentBuilder::tooManyValues() {
    // add() calls this before it changes the tree, so the pointer names the value that did not
    // fit.
    fail(pointer(true), "the file holds more than " + std::to_string(kMaxJsonValues) + " values");
    return JsonDocument::kNone;
}

bool JsonDocumentBuilder::open(JsonDocument::Type type) {
    if (m_frames.size() >= static_cast<std::size_t>(kMaxNesting))
        return fail(pointer(true), "nesting is deeper than " + std::to_string(kMaxNesting));
    // Added before its frame is pushed, because add() links a node to the top frame: the other way
    // round the container would become its own child.
    const std::uint32_t index = add(type);
    if (index == JsonDocument::kNone) return false;
    m_frames.push_back(Frame{index, JsonDocument::kNone, 0, false, type == JsonDocument::Type::Object});
    return true;
}

// Keys of the object being closed must differ: pairwise for small objects, sorted
// for large ones.
bool JsonDocumentBuilder::checkDuplicateKeys() {
    const JsonDocument::Node& object = m_doc.m_nodes[m_frames.back().node];
    // An object marked only because a nested one took its stamp may have a single member.
    if (object.count < 2) return true;
    std::optional<std::string_view> repeated;
    // Sixteen keys take at most 120 comparisons of indices. This way reports the repeated key that
    // comes first in the document, the sorted way the one first in byte order.
    if (object.count <= 16) {
        // Equal keys share their index in the table of distinct strings.
        for (auto i = object.first; i != JsonDocument::kNone && !repeated; i = m_doc.m_nodes[i].next) {
            const std::uint32_t key = m_doc.m_nodes[i].key;
            for (auto j = m_doc.m_nodes[i].next; j != JsonDocument::kNone; j = m_doc.m_nodes[j].next) {
                if (m_doc.m_nodes[j].key == key) {
                    repeated = m_doc.key(m_doc.m_nodes[i]);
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
    // pointer() writes the root as "/", which would turn a key "a" of the root into "//a".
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
    // An open container is the last child of its parent, so its index is the count less one; a
    // value not yet added will get the count itself. In [1,2,[ the inner array is 2 and the next
    // value in it 0.
    return std::to_string(next ? parent.count : parent.count - 1);
}

std::string JsonDocumentBuilder::pointer(bool withNext) const {
    std::string out;
    // Each frame is named by the one around it, and the root has no segment: inside the object
    // opened last in {"a":[5,{ the result is "/a/1".
    for (std::size_t i = 1; i < m_frames.size(); ++i) {
        out += '/';
        out += childSegment(m_frames[i - 1], m_frames[i].node, false);
    }
    if (withNext && !m_frames.empty()) {
        const Frame& top = m_frames.back();
        bool isObject = m_doc.m_nodes[top.node].type == JsonDocument::Type::Object;
        // Once a member's value is added, top.key still holds its key, so without haveKey the
        // pointer would name a finished member.
        if (!isObject || top.haveKey) {
            out += '/';
            out += childSegment(top, JsonDocument::kNone, true);
        }
    }
    return out.empty() ? "/" : out;
}

bool JsonDocumentBuilder::fail(std::string pointer, std::string problem) {
    // An empty problem stands for no refusal, here and in JsonDocument::parse, so callers must
    // pass some text.
    if (m_errorProblem.empty()) {
        m_errorPointer = std::move(pointer);
        m_errorProblem = std::move(problem);
    }
    return false;
}

std::string JsonDocumentBuilder::describe(std::size_t position, std::string_view detail) const {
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
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + std::string(detail);
}

}  // namespace huruf::content
