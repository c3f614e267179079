#include "platform/runtime/html_tag_ends.h"

#include <cctype>
#include <limits>

namespace huruf {

namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// Positions of the next character of a kind at or after each position, the text's end
// where there is none; filled from the end backwards.
struct NextOf {
    std::vector<std::uint32_t> nameStop, valueStop, nonSpace, singleQuote, doubleQuote;
};

}  // namespace

bool isHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isHtmlNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isHtmlNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == ':';
}

// Between attributes the reading of a tag depends on the position alone, and every step
// from there leads further on: so where the tag closes from each position follows from
// positions after it, and one pass from the end finds them all. The steps are those the
// tag reader takes: spaces and '/' are passed, '>' closes, anything else starts an
// attribute (its name, spaces, and after '=' a quoted or bare value).
void HtmlTagEnds::build() {
    const std::string_view s = m_html;
    const auto n = static_cast<std::uint32_t>(s.size());
    NextOf next;
    for (auto* v : {&next.nameStop, &next.valueStop, &next.nonSpace, &next.singleQuote, &next.doubleQuote})
        v->assign(std::size_t(n) + 1, n);
    for (std::uint32_t p = n; p-- > 0;) {
        const char c = s[p];
        const bool space = isHtmlSpace(c);
        next.nameStop[p] = space || c == '=' || c == '>' || c == '/' ? p : next.nameStop[p + 1];
        next.valueStop[p] = space || c == '>' ? p : next.valueStop[p + 1];
        next.nonSpace[p] = space ? next.nonSpace[p + 1] : p;
        next.singleQuote[p] = c == '\'' ? p : next.singleQuote[p + 1];
        next.doubleQuote[p] = c == '"' ? p : next.doubleQuote[p + 1];
    }
    m_closeFrom.assign(std::size_t(n) + 1, kNone);
    for (std::uint32_t p = n; p-- > 0;) {
        const char c = s[p];
        if (isHtmlSpace(c) || c == '/') {
            m_closeFrom[p] = m_closeFrom[p + 1];
            continue;
        }
        if (c == '>') {
            m_closeFrom[p] = p;
            continue;
        }
        std::uint32_t nameEnd = next.nameStop[p];
        if (nameEnd == p) ++nameEnd;  // a lone '=' stands as a name of its own
        const std::uint32_t afterName = next.nonSpace[nameEnd];
        if (afterName == n || s[afterName] != '=') {
            m_closeFrom[p] = m_closeFrom[afterName];
            continue;
        }
        const std::uint32_t value = next.nonSpace[afterName + 1];
        if (value < n && (s[value] == '"' || s[value] == '\'')) {
            const std::uint32_t close = (s[value] == '"' ? next.doubleQuote : next.singleQuote)[value + 1];
            m_closeFrom[p] = close == n ? kNone : m_closeFrom[close + 1];
        } else {
            m_closeFrom[p] = m_closeFrom[next.valueStop[value]];
        }
    }
}

std::optional<std::size_t> HtmlTagEnds::endOf(std::size_t at) {
    const std::string_view s = m_html;
    std::size_t i = at + 1;
    if (i < s.size() && s[i] == '/') ++i;
    if (i >= s.size() || !isHtmlNameStart(s[i])) return std::nullopt;
    // Tag names after different '<' never overlap, so reading them here stays linear.
    while (i < s.size() && isHtmlNameChar(s[i])) ++i;
    if (m_closeFrom.empty()) build();
    const std::uint32_t end = m_closeFrom[i];
    if (end == kNone) return std::nullopt;
    return end;
}

}  // namespace huruf
