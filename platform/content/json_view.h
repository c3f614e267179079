#pragma once
// Typed, checked reads of a JsonDocument. Each view knows where its value sits, so a
// failed check names the file and the JSON pointer; the pointer is only built on failure.
// A view refers to its parent: never keep a child view longer than the parent view.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/content_pack.h"
#include "platform/content/json_document.h"

namespace huruf::content {

class JsonView {
public:
    using Type = JsonDocument::Type;

    JsonView(const JsonDocument& document, const std::string& file) : m_doc(&document), m_file(&file) {}

    Type type() const { return node().type; }
    std::size_t size() const { return node().count; }  // of a container
    const std::string& file() const { return *m_file; }
    std::string pointer() const;
    std::string pointerOf(std::string_view key) const;  // of a member, present or not

    [[noreturn]] void fail(const std::string& problem) const;

    // Each read checks the type and range, failing with a short message.
    void requireArray() const;
    void requireObject() const;
    std::string string() const;
    std::string nonEmptyString() const;
    double number() const;
    double numberIn(double lo, double hi) const;
    double numberAtLeast(double lo) const;
    double numberAbove(double lo) const;
    int wholeNumber(int lo, int hi) const;
    bool boolean() const;
    Colour colour() const;
    std::pair<double, double> numberPair() const;  // [a, b]
    // The two numbers of a list of exactly two numbers, without failing.
    std::optional<std::pair<double, double>> asNumberPair() const;

    // Members of an object (without key checks), in document order.
    std::optional<JsonView> member(std::string_view key) const;
    template <typename F>
    void forEachMember(F&& f) const {
        requireObject();
        for (auto i = node().first; i != JsonDocument::kNone; i = m_doc->node(i).next)
            f(m_doc->key(m_doc->node(i)), child(i, 0));
    }
    // Elements of a list, with their index.
    template <typename F>
    void forEachElement(F&& f) const {
        requireArray();
        std::size_t index = 0;
        for (auto i = node().first; i != JsonDocument::kNone; i = m_doc->node(i).next, ++index)
            f(child(i, index), index);
    }

private:
    friend class JsonObject;
    JsonView(const JsonView* parent, std::uint32_t node, std::size_t index)
        : m_doc(parent->m_doc), m_node(node), m_parent(parent), m_index(index), m_file(parent->m_file) {}

    const JsonDocument::Node& node() const { return m_doc->node(m_node); }
    JsonView child(std::uint32_t node, std::size_t index) const { return JsonView(this, node, index); }

    const JsonDocument* m_doc;
    std::uint32_t m_node = 0;
    const JsonView* m_parent = nullptr;
    std::size_t m_index = 0;  // in a parent list
    const std::string* m_file;
};

// An object whose keys are checked against the allowed ones at construction. That one pass
// over its members also notes where each allowed key is, so reading a key later looks only
// through the few allowed ones.
class JsonObject {
public:
    static constexpr std::size_t kMaxAllowedKeys = 16;

    JsonObject(const JsonView& view, std::initializer_list<std::string_view> allowedKeys);
    JsonObject(const JsonView& view, const std::vector<std::string_view>& allowedKeys);
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    const JsonView& view() const { return m_view; }
    bool has(std::string_view key) const { return find(key).has_value(); }
    std::optional<JsonView> find(std::string_view key) const;
    JsonView get(std::string_view key) const;  // fails "missing key" at the object

private:
    void noteMembers(const std::string_view* begin, const std::string_view* end);

    JsonView m_view;
    std::size_t m_allowedCount = 0;
    std::array<std::string_view, kMaxAllowedKeys> m_allowed;
    std::array<std::uint32_t, kMaxAllowedKeys> m_members;  // the member of each allowed key, or kNone
};

}  // namespace huruf::content
