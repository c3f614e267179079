/*
 * Turns nodes of a parsed JsonDocument into checked C++ values, and turns a failed check into a
 * ContentError carrying the file, a JSON pointer and a short problem. A view is a node number plus
 * a link to its parent view; pointer() climbs those links, so each ancestor must still be alive
 * when a check fails. The checks rely on fail() never returning: the code after one assumes that
 * it passed. JsonObject makes one pass over an object's members at construction, refusing unknown
 * keys, and find() and get() then work from the positions it noted.
 */
#include "platform/content/json_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/content/content_loader.h"

namespace huruf::content {

namespace {

std::string formatNumber(double v) {
    // Whole values print without a decimal point; the 1e15 bound keeps the cast within long long.
    // Others get the six decimals of std::to_string with the zeros trimmed: 0.25 becomes
    // "0.250000", then "0.25".
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

// Keys are short, so a plain loop beats a call to memcmp.
bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Gives 0 to 15 for a digit in either case and -1 for other characters, so callers need only test
// the sign.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string JsonView::pointer() const {
    std::vector<const JsonView*> chain;
    // The climb runs from the value up and leaves out the root, which has no parent, so the
    // segments are written in reverse. Element 2 of the root's member "a" gives "/a/2".
    for (const JsonView* v = this; v->m_parent; v = v->m_parent) chain.push_back(v);
    if (chain.empty()) return "/";
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const JsonView& v = **it;
        out += '/';
        if (v.m_parent->type() == Type::Object) out += escapePointerSegment(m_doc->key(v.node()));
        else out += std::to_string(v.m_index);
    }
    return out;
}

std::string JsonView::pointerOf(std::string_view key) const {
    std::string base = pointer();
    // The root's pointer is already "/", so it is dropped to give "/key" and not "//key".
    if (base == "/") base.clear();
    return base + "/" + escapePointerSegment(key);
}

void JsonView::fail(const std::string& problem) const { throw ContentError(*m_file, pointer(), problem); }

void JsonView::requireArray() const {
    if (type() != Type::Array) fail("expected a list");
}

void JsonView::requireObject() const {
    if (type() != Type::Object) fail("expected an object");
}

std::optional<JsonView> JsonView::member(std::string_view key) const {
    requireObject();
    for (auto i = node().first; i != JsonDocument::kNone; i = m_doc->node(i).next)
        if (sameKey(m_doc->key(m_doc->node(i)), key)) return child(i, 0);
    return std::nullopt;
}

std::string JsonView::string() const {
    if (type() != Type::String) fail("expected a string");
    return std::string(m_doc->string(node()));
}

std::string JsonView::nonEmptyString() const {
    std::string s = string();
    if (s.empty()) fail("expected a non-empty string");
    return s;
}

double JsonView::number() const {
    if (type() != Type::Number) fail("expected a number");
    return m_doc->number(node());  // the parser refuses numbers that overflow
}

double JsonView::numberIn(double lo, double hi) const {
    // The type is tested first because number() would fail with its own message, without the
    // range.
    if (type() != Type::Number || number() < lo || number() > hi)
        fail("expected a number " + formatNumber(lo) + ".." + formatNumber(hi));
    return number();
}

double JsonView::numberAtLeast(double lo) const {
    if (type() != Type::Number || number() < lo) fail("expected a number " + formatNumber(lo) + " or more");
    return number();
}

double JsonView::numberAbove(double lo) const {
    if (type() != Type::Number || number() <= lo) fail("expected a number above " + formatNumber(lo));
    return number();
}

int JsonView::wholeNumber(int lo, int hi) const {
    // The range is checked before the cast, so the value fits an int; comparing with the floor
    // refuses 2.5 but takes 2.0.
    if (type() != Type::Number || number() != std::floor(number()) || number() < lo || number() > hi)
        fail("expected a whole number " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int>(number());
}

bool JsonView::boolean() const {
    if (type() != Type::Boolean) fail("expected true or false");
    return node().boolean;
}

Colour JsonView::colour() const {
    const char* expected = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    if (type() != Type::String) fail(expected);
    std::string_view s = m_doc->string(node());
    // The length is tested before s[0], so an empty string is never indexed. Both lengths are odd,
    // which leaves the digits after '#' in full pairs for the loop below.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') fail(expected);
    // Alpha stays at 255 when the text has only six digits.
    std::uint8_t channel[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < s.size(); i += 2) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) fail(expected);
        // i runs 1, 3, 5, 7, so i / 2 is channel 0 to 3. In "#FF8000", i = 3 reads '8' and '0',
        // giving 8 * 16 + 0 = 128 for green.
        channel[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Colour{channel[0], channel[1], channel[2], channel[3]};
}

std::optional<std::pair<double, double>> JsonView::asNumberPair() const {
    // With exactly two elements, first and next below both name real nodes.
    if (type() != Type::Array || size() != 2) return std::nullopt;
    const JsonDocument::Node& a = m_doc->node(node().first);
    const JsonDocument::Node& b = m_doc->node(a.next);
    if (a.type != Type::Number || b.type != Type::Number) return std::nullopt;
    return std::pair{m_doc->number(a), m_doc->number(b)};
}

std::pair<double, double> JsonView::numberPair() const {
    auto pair = asNumberPair();
    if (!pair) fail("expected [a, b], two numbers");
    return *pair;
}

JsonObject::JsonObject(const JsonView& view, std::initializer_list<std::string_view> allowedKeys) : m_view(view) {
    noteMembers(allowedKeys.begin(), allowedKeys.end());
}

JsonObject::JsonObject(const JsonView& view, const std::vector<std::string_view>& allowedKeys) : m_view(view) {
    noteMembers(allowedKeys.data(), allowedKeys.data() + allowedKeys.size());
}

void JsonObject::noteMembers(const std::string_view* begin, const std::string_view* end) {
    // Checked before the copy, since m_allowed has a fixed size. Too many keys is a mistake in the
    // calling code, not in the content, hence logic_error. Only views of the keys are copied, so
    // their text must outlive this object.
    if (std::size_t(end - begin) > kMaxAllowedKeys) throw std::logic_error("an object allows too many keys");
    m_allowedCount = std::size_t(end - begin);
    std::copy(begin, end, m_allowed.begin());
    m_members.fill(JsonDocument::kNone);
    m_view.requireObject();
    const JsonDocument& doc = *m_view.m_doc;
    // Members mostly come in the order of the allowed keys, so the key after the last one
    // found is tried before the others.
    std::size_t next = 0;
    for (auto i = m_view.node().first; i != JsonDocument::kNone; i = doc.node(i).next) {
        const std::string_view key = doc.key(doc.node(i));
        std::size_t at = next;
        // With a, b, c allowed and members a, c: a matches at 0, c misses at 1 and the scan finds
        // it at 2. next may then equal the count, so the bound is tested first.
        if (at >= m_allowedCount || !sameKey(m_allowed[at], key)) {
            at = 0;
            while (at < m_allowedCount && !sameKey(m_allowed[at], key)) ++at;
            // Failing on the child makes the pointer name the unknown member itself.
            if (at == m_allowedCount) m_view.child(i, 0).fail("unknown key \"" + std::string(key) + "\"");
        }
        m_members[at] = i;  // keys are distinct: the parser refuses an object that repeats one
        next = at + 1;
    }
}

std::optional<JsonView> JsonObject::find(std::string_view key) const {
    // The caller names the key with the same literal as its list of allowed keys, mostly, so
    // the literals are compared first and the texts only when none is the same.
    std::size_t at = 0;
    while (at < m_allowedCount && m_allowed[at].data() != key.data()) ++at;
    // Equal addresses alone don't prove equal keys, as one view may cover only the start of
    // another's text; a size mismatch falls back to comparing texts.
    if (at == m_allowedCount || m_allowed[at].size() != key.size()) {
        at = 0;
        while (at < m_allowedCount && !sameKey(m_allowed[at], key)) ++at;
        if (at == m_allowedCount) return m_view.member(key);
    }
    if (m_members[at] == JsonDocument::kNone) return std::nullopt;
    // The result's parent is m_view inside this object, so it must not outlive the JsonObject.
    return m_view.child(m_members[at], 0);
}

JsonView JsonObject::get(std::string_view key) const {
    std::optional<JsonView> value = find(key);
    if (!value) m_view.fail("missing key \"" + std::string(key) + "\"");
    return *value;
}

}  // namespace huruf::content
