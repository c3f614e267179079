/*
 * Turns HTML text into styled runs and the matching plain text in one pass from left to right. The
 * parse loop gathers decoded characters in a pending string and hands it to the builder whenever a
 * tag is read, so text takes the style in force before that tag. The builder keeps a stack of open
 * style tags, each holding the full style inside it. Markup that cannot be read as a tag is not an
 * error: its '<' stays as text.
 */
#include "platform/runtime/html_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "platform/content/utf8.h"
#include "platform/runtime/html_tag_ends.h"

namespace huruf {

namespace {

// Deeper nesting than this keeps the style it has; the text still comes through.
constexpr std::size_t kMaxOpenTags = 256;
constexpr int kMaxFontSize = 500;

// The cast matters: std::tolower is undefined for negative values, which bytes of UTF-8 text
// become where char is signed.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Decodes the entity at the start of `s` (which starts with '&') into `out`; returns the
// characters it took, or 0 when it is no entity we know (the '&' then stands as text).
std::size_t decodeEntity(std::string_view s, std::string& out) {
    static constexpr std::array<std::pair<std::string_view, char>, 5> kNamed{
        {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}}};
    for (const auto& [entity, c] : kNamed)
        if (s.starts_with(entity)) {
            out += c;
            return entity.size();
        }
    // The shortest numeric entity, such as "&#9;", has four characters; the size test also guards
    // the reads of s[1] and s[2].
    if (s.size() < 4 || s[1] != '#') return 0;
    const bool hex = s[2] == 'x' || s[2] == 'X';
    const std::size_t first = hex ? 3 : 2;
    // Only the few characters a numeric entity may hold are searched for its ';'.
    const std::size_t semicolon = s.substr(0, std::min(s.size(), first + 9)).find(';', first);
    // One to eight digits are accepted. For "&#x41;" first is 3 and the semicolon is at 5, so "41"
    // is read as hexadecimal, 'A' is appended and 6 characters are taken.
    if (semicolon == std::string_view::npos || semicolon == first || semicolon - first > 8) return 0;
    std::uint32_t cp = 0;
    const char* begin = s.data() + first;
    const char* end = s.data() + semicolon;
    auto [stop, ec] = std::from_chars(begin, end, cp, hex ? 16 : 10);
    // Parsing has to stop exactly at the semicolon, so "&#12z;" is refused and stays as text.
    if (ec != std::errc() || stop != end) return 0;
    // No NUL, no surrogate halves, nothing past Unicode: the replacement character instead.
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    appendUtf8(out, cp);
    return semicolon + 1;
}

std::string decodeEntities(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '&')
            if (const std::size_t n = decodeEntity(s.substr(i), out)) {
                // Moves past the whole entity, so decoded output is not decoded again: "&amp;lt;"
                // yields "&lt;" and not '<'.
                i += n;
                continue;
            }
        out += s[i++];
    }
    return out;
}

std::optional<std::uint32_t> parseColour(std::string_view v) {
    // Only '#' and six hexadecimal digits pass: "#ff8000" gives 0xFF8000, while "#f80" and colour
    // names give nothing.
    if (v.size() != 7 || v[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    auto [stop, ec] = std::from_chars(v.data() + 1, v.data() + v.size(), rgb, 16);
    if (ec != std::errc() || stop != v.data() + v.size()) return std::nullopt;
    return rgb;
}

std::optional<int> parseSize(std::string_view v) {
    int size = 0;
    auto [stop, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    if (v.empty() || ec != std::errc() || stop != v.data() + v.size() || size < 1) return std::nullopt;
    // Sizes above the limit are clamped while malformed ones are refused: "900" gives 500, but
    // "0", "12px" and "+2" give nothing.
    return std::min(size, kMaxFontSize);
}

struct Attribute {
    std::string name, value;
};

struct Tag {
    std::string name;  // lower case
    bool closing = false, selfClosing = false;
    std::vector<Attribute> attributes;
    std::size_t length = 0;  // of the whole tag, from '<' to '>'
};

// Reads the tag at the start of `s` (which starts with '<'), or nothing when `s` does not
// start a tag: the '<' then stands as text. The text is cut at the tag's end (HtmlTagEnds)
// first, so that a tag that never closes is not read to the text's end again and again.
std::optional<Tag> readTag(std::string_view s) {
    Tag tag;
    std::size_t i = 1;
    if (i < s.size() && s[i] == '/') {
        tag.closing = true;
        ++i;
    }
    if (i >= s.size() || !isHtmlNameStart(s[i])) return std::nullopt;
    const std::size_t nameStart = i;
    while (i < s.size() && isHtmlNameChar(s[i])) ++i;
    tag.name = lower(s.substr(nameStart, i - nameStart));
    while (true) {
        while (i < s.size() && isHtmlSpace(s[i])) ++i;
        if (i >= s.size()) return std::nullopt;
        if (s[i] == '>') break;
        if (s[i] == '/') {
            // A '/' anywhere between attributes sets this, not just one right before the '>'.
            tag.selfClosing = true;
            ++i;
            continue;
        }
        const std::size_t attrStart = i;
        while (i < s.size() && !isHtmlSpace(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/') ++i;
        // Only '=' can end a name at its first character here; stepping over it keeps the loop
        // moving forward.
        if (i == attrStart) ++i;  // a stray character such as a quote: skipped
        Attribute attribute{lower(s.substr(attrStart, i - attrStart)), {}};
        while (i < s.size() && isHtmlSpace(s[i])) ++i;
        if (i < s.size() && s[i] == '=') {
            ++i;
            while (i < s.size() && isHtmlSpace(s[i])) ++i;
            if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
                const char quote = s[i++];
                const std::size_t close = s.find(quote, i);
                if (close == std::string_view::npos) return std::nullopt;
                // Entities are decoded after the value is cut out, so an encoded quote cannot end
                // it early. A '>' inside the quotes belongs to the value too.
                attribute.value = decodeEntities(s.substr(i, close - i));
                i = close + 1;
            } else {
                // A bare value runs to a space or '>', and a '/' is part of it: in "<a href=x/>"
                // the value is "x/" and the tag is not self-closing.
                const std::size_t valueStart = i;
                while (i < s.size() && !isHtmlSpace(s[i]) && s[i] != '>') ++i;
                attribute.value = decodeEntities(s.substr(valueStart, i - valueStart));
            }
        }
        tag.attributes.push_back(std::move(attribute));
    }
    tag.length = i + 1;
    return tag;
}

// The first of several attributes with the same name wins. The pointer leads into the tag and is
// valid only as long as the tag is.
const std::string* attributeOf(const Tag& tag, std::string_view name) {
    for (const Attribute& a : tag.attributes)
        if (a.name == name) return &a.value;
    return nullptr;
}

bool isStyleTag(std::string_view name) {
    return name == "b" || name == "i" || name == "u" || name == "font" || name == "a";
}

class Builder {
public:
    void text(std::string_view s) {
        if (s.empty()) return;
        // The break is written only once text follows, so neighbouring paragraph edges make one
        // break and none is left at either end: "<p>a</p><p>b</p>" gives "a\nb".
        if (m_breakPending && !m_out.plain.empty() && !m_out.plain.ends_with('\n')) append("\n");
        m_breakPending = false;
        append(s);
    }
    void lineBreak() {
        // A line break also serves as the paragraph's break, so "a</p><br>b" has one "\n" and not
        // two.
        m_breakPending = false;
        append("\n");
    }
    // Paragraphs start on a line of their own, and what follows one does too.
    void paragraphEdge() { m_breakPending = true; }

    void open(const Tag& tag) {
        if (m_open.size() >= kMaxOpenTags) return;
        // Starting from the enclosing style makes nested tags add up, and a bad or absent
        // attribute leaves the inherited value in place.
        TextStyle style = current();
        if (tag.name == "b") style.bold = true;
        if (tag.name == "i") style.italic = true;
        if (tag.name == "u") style.underline = true;
        if (tag.name == "font") {
            if (const std::string* c = attributeOf(tag, "color"))
                if (auto rgb = parseColour(*c)) style.color = rgb;
            if (const std::string* s = attributeOf(tag, "size"))
                if (auto size = parseSize(*s)) style.size = size;
        }
        if (tag.name == "a")
            if (const std::string* href = attributeOf(tag, "href"))
                style.link = std::make_shared<const std::string>(*href);
        m_open.push_back({tag.name, std::move(style)});
    }
    // Closes the innermost open tag of that name and every tag opened inside it.
    void close(std::string_view name) {
        for (std::size_t k = m_open.size(); k-- > 0;)
            if (m_open[k].name == name) {
                // For "<b><i>x</b>y" this drops both entries, so y is plain. A closing tag that
                // matches nothing open leaves the stack alone.
                m_open.resize(k);
                return;
            }
    }

    HtmlText take() { return std::move(m_out); }

private:
    struct Open {
        std::string name;
        TextStyle style;
    };
    TextStyle current() const { return m_open.empty() ? TextStyle{} : m_open.back().style; }
    void append(std::string_view s) {
        const TextStyle style = current();
        // Neighbouring pieces of equal style share one run. Appending to the run and to the plain
        // text together keeps the plain text equal to the runs joined.
        if (m_out.runs.empty() || m_out.runs.back().style != style) m_out.runs.push_back({std::string(), style});
        m_out.runs.back().text += s;
        m_out.plain += s;
    }

    HtmlText m_out;
    std::vector<Open> m_open;
    bool m_breakPending = false;
};

}  // namespace

bool TextStyle::operator==(const TextStyle& other) const {
    // The same pointer settles it without reading the addresses; two separate `a` tags with equal
    // addresses also match, so their text can share a run.
    const bool sameLink = link == other.link || (link && other.link && *link == *other.link);
    return bold == other.bold && italic == other.italic && underline == other.underline && color == other.color &&
           size == other.size && sameLink;
}

HtmlText parseHtmlText(std::string_view html) {
    Builder builder;
    HtmlTagEnds tagEnds(html);
    std::string pending;  // text since the last tag
    auto flush = [&] {
        builder.text(pending);
        pending.clear();
    };
    for (std::size_t i = 0; i < html.size();) {
        const char c = html[i];
        if (c == '&') {
            // Decoded characters go straight to the pending text and are not scanned as markup, so
            // "&lt;b&gt;" shows as "<b>" and opens nothing.
            if (const std::size_t n = decodeEntity(html.substr(i), pending)) {
                i += n;
                continue;
            }
        } else if (c == '<') {
            const std::string_view rest = html.substr(i);
            if (rest.starts_with("<!--")) {
                // The search starts after the opening "<!--". A comment that never closes swallows
                // the rest of the text.
                const std::size_t end = rest.find("-->", 4);
                i += end == std::string_view::npos ? rest.size() : end + 3;
                continue;
            }
            if (rest.starts_with("<!") || rest.starts_with("<?")) {
                const std::size_t end = rest.find('>');
                i += end == std::string_view::npos ? rest.size() : end + 1;
                continue;
            }
            const std::optional<std::size_t> end = tagEnds.endOf(i);
            if (std::optional<Tag> tag = end ? readTag(html.substr(i, *end - i + 1)) : std::nullopt) {
                // Must come before the tag acts on the builder, or the text before it would take
                // the new style.
                flush();
                i += tag->length;
                if (tag->name == "br") {
                    if (!tag->closing) builder.lineBreak();
                } else if (tag->name == "p") {
                    builder.paragraphEdge();
                } else if (isStyleTag(tag->name)) {
                    // A self-closing style tag encloses nothing; opening it would leave its style
                    // on all the text after it.
                    if (tag->closing)
                        builder.close(tag->name);
                    else if (!tag->selfClosing)
                        builder.open(*tag);
                }
                continue;
            }
        }
        pending += c;
        ++i;
    }
    flush();
    return builder.take();
}

}  // namespace huruf
