#pragma once
// Where the tag that starts at a '<' of an HTML text ends, if it ends at all, for every '<'
// of the text in linear time in all: a text of many '<' that never close is read once, not
// once for each of them.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace huruf {

class HtmlTagEnds {
public:
    explicit HtmlTagEnds(std::string_view html) : m_html(html) {}
    // The position of the '>' that closes the tag starting at `at` (which holds '<'), or
    // nothing when no tag starts there: no name after the '<', or the text ends first.
    std::optional<std::size_t> endOf(std::size_t at);

private:
    void build();
    std::string_view m_html;
    // For the state between two attributes at each position: where the tag closes from
    // there, or kNone. Built on the first question.
    std::vector<std::uint32_t> m_closeFrom;
};

bool isHtmlSpace(char c);
bool isHtmlNameStart(char c);
bool isHtmlNameChar(char c);

}  // namespace huruf
