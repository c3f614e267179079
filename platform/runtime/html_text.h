#pragma once
// A small, safe subset of HTML for text fields: paragraphs, line breaks, bold, italic,
// underline, font colour and size, and links; the five named entities and numeric ones.
// Every other tag is dropped and its content kept. The result is a list of styled runs a
// renderer draws in order, and the plain text, which is their texts joined.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace huruf {

struct TextStyle {
    bool bold = false, italic = false, underline = false;
    std::optional<std::uint32_t> color;  // 0xRRGGBB; absent: the field's own colour
    std::optional<int> size;             // pixels; absent: the field's own size
    // The address of an enclosing `a`, shown as a link; null when there is none. The runs
    // inside one `a` share its address, so a long one is held once, not once a run.
    std::shared_ptr<const std::string> link;
    // Links compare by their addresses' text.
    bool operator==(const TextStyle& other) const;
};

// Text of one style; "\n" breaks a line (`br`, and between paragraphs).
struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

struct HtmlText {
    std::vector<TextRun> runs;
    std::string plain;
};

HtmlText parseHtmlText(std::string_view html);

}  // namespace huruf
