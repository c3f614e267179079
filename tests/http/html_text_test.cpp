// HTML text of text fields: the subset kept with its styles, everything else dropped with
// its content kept, entities decoded, and broken markup read without harm.

#include <gtest/gtest.h>

#include "platform/runtime/html_text.h"

namespace huruf::test {
namespace {

struct PlainRow {
    const char* html;
    const char* plain;
};

TEST(HtmlText, PlainTextIsTheContentWithoutMarkup) {
    const PlainRow rows[] = {
        {"plain", "plain"},
        {"<b>bold</b> and <i>it</i><u>u</u>", "bold and itu"},
        {"<p>one</p><p>two</p>", "one\ntwo"},
        {"a<br>b<br/>c<BR />d", "a\nb\nc\nd"},
        {"<p align=\"center\"><font color=\"#FF0000\" size=\"20\">x</font></p>", "x"},
        {"<a href=\"https://example.org/\">https://example.org/</a>", "https://example.org/"},
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"&#65;&#x42;&#X63;&#1581;", "ABc\xD8\xAD"},
        {"&nbsp; &copy; &amp &#; &#xZZ; & x", "&nbsp; &copy; &amp &#; &#xZZ; & x"},
        {"&#0;&#xD800;&#x110000;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"<script>alert(1)</script><img src=x onerror=y>text<span>s</span>", "alert(1)texts"},
        {"<!-- a comment -->c<!DOCTYPE html>d", "cd"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<b", "<b"},
        {"<font color=\"#12>unterminated", "<font color=\"#12>unterminated"},
        {"<a href='x>y'>q</a>", "q"},
        // A tag that never closes is text, and a tag inside its quotes is still a tag.
        {"a <b x='<i>' y", "a <b x='' y"},
        {" <a <b>x</b> <a=", " x <a="},
        {"&#1&#65;", "&#1A"},
        {"</b></p>closing only", "closing only"},
        {"", ""},
    };
    for (const PlainRow& row : rows) {
        SCOPED_TRACE(row.html);
        EXPECT_EQ(parseHtmlText(row.html).plain, row.plain);
    }
}

TextStyle styled(bool bold, bool italic, bool underline, std::optional<std::uint32_t> color = {},
                 std::optional<int> size = {}, std::optional<std::string> link = {}) {
    TextStyle s;
    s.bold = bold, s.italic = italic, s.underline = underline;
    s.color = color, s.size = size;
    if (link) s.link = std::make_shared<const std::string>(*link);
    return s;
}

TEST(HtmlText, RunsCarryTheirStyles) {
    const HtmlText t = parseHtmlText(
        "<font color=\"#2A9D8F\" size=\"15\"><b>A<i>B</i></b><u>C</u></font><a href=\"https://e.org/x?a=1&amp;b=2\">D</a>"
        "<font color=\"red\" size=\"-3\">E</font>");
    ASSERT_EQ(t.runs.size(), 5u);
    EXPECT_EQ(t.runs[0], (TextRun{"A", styled(true, false, false, 0x2A9D8F, 15)}));
    EXPECT_EQ(t.runs[1], (TextRun{"B", styled(true, true, false, 0x2A9D8F, 15)}));
    EXPECT_EQ(t.runs[2], (TextRun{"C", styled(false, false, true, 0x2A9D8F, 15)}));
    EXPECT_EQ(t.runs[3], (TextRun{"D", styled(false, false, false, {}, {}, "https://e.org/x?a=1&b=2")}));
    EXPECT_EQ(t.runs[4], (TextRun{"E", TextStyle{}}));  // colours and sizes we cannot read are left out
}

TEST(HtmlText, ClosingATagClosesWhatWasOpenedInsideIt) {
    const HtmlText t = parseHtmlText("<b>a<i>b</b>c");
    ASSERT_EQ(t.runs.size(), 3u);
    EXPECT_FALSE(t.runs[2].style.bold);
    EXPECT_FALSE(t.runs[2].style.italic);
}

TEST(HtmlText, DeepNestingKeepsItsText) {
    std::string html;
    for (int i = 0; i < 5000; ++i) html += "<b>";
    html += "deep";
    EXPECT_EQ(parseHtmlText(html).plain, "deep");
}

}  // namespace
}  // namespace huruf::test
