// Every label of the default pack is legible: it fits its box as the renderer lays it out
// (none is cut short by the ellipsis that marks text too long for its box), and its ink
// stands out from the fill drawn under it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/text_layout.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

struct Label {
    std::string where;
    TextBlock block;
};

void addShapes(std::vector<Label>& labels, const std::string& where, const std::vector<Shape>& shapes) {
    for (const Shape& shape : shapes)
        if (shape.kind == ShapeKind::Text)
            labels.push_back({where, TextBlock{&shape.text, shape.width, shape.height, shape.size, shape.align}});
}

std::vector<Label> labelsOf(const ContentPack& pack) {
    std::vector<Label> labels;
    for (const auto& [name, owned] : pack.symbols) {
        const Symbol& symbol = *owned;
        if (symbol.kind == SymbolKind::Text) {
            labels.push_back({name, TextBlock{&symbol.text, symbol.width, symbol.height, symbol.size, symbol.align}});
            continue;
        }
        for (const Item& item : symbol.items)
            if (item.shape() && item.shape()->kind == ShapeKind::Text)
                labels.push_back({name, TextBlock{&item.shape()->text, item.shape()->width, item.shape()->height,
                                                 item.shape()->size, item.shape()->align}});
        addShapes(labels, name + " (up)", symbol.up);
        addShapes(labels, name + " (over)", symbol.over);
        addShapes(labels, name + " (down)", symbol.down);
    }
    return labels;
}

TEST(PackTextFit, EveryLabelOfTheDefaultPackFitsItsBox) {
    const auto pack = defaultPack();
    const std::vector<Label> labels = labelsOf(*pack);
    ASSERT_GT(labels.size(), 100u);
    TextLayouts layouts;
    int misfits = 0;
    for (const Label& label : labels) {
        PangoLayout* layout = layouts.layout(&label, 0, label.block, ColourTransform{});
        if (pango_layout_is_ellipsized(layout)) {
            ++misfits;
            ADD_FAILURE() << label.where << ": \"" << *label.block.text << "\" at " << label.block.size << " px in "
                          << label.block.width << " x " << label.block.height << " is cut short";
        }
    }
    EXPECT_EQ(misfits, 0) << "of " << labels.size() << " labels";
}

// The exit panel's info box holds each message the panel writes into it whole: the longest
// is the error text of a picture that could not be loaded.
TEST(PackTextFit, TheExitPanelsMessagesFitItsInfoBox) {
    const auto pack = defaultPack();
    const Symbol* panel = pack->symbol("Symbol3copy40_59");
    ASSERT_NE(panel, nullptr);
    const Symbol* box = nullptr;
    for (const Item& item : panel->items)
        if (item.placement() && item.placement()->name == "infoBox") box = item.placement()->symbol;
    ASSERT_NE(box, nullptr);
    const std::string messages[] = {
        "There has been an error loading the image. The server may be busy. Refresh the page and try again.",
        "Click the arrow button to load an image.", "Loading starts...", "Loading: 99999 KB of 99999 KB."};
    TextLayouts layouts;
    for (const std::string& message : messages) {
        const TextBlock block{&message, box->width, box->height, box->size, box->align};
        EXPECT_FALSE(pango_layout_is_ellipsized(layouts.layout(&message, 0, block, ColourTransform{}))) << message;
    }
}

double luminance(const Colour& c) {
    const auto linear = [](std::uint8_t channel) {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(const Colour& a, const Colour& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ink of each text shape against the topmost opaque rect or ellipse drawn before it
// (on a frame they share) that holds the text box's centre.
void checkContrast(const std::string& where, const std::vector<const Shape*>& shapes, int& checked) {
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Shape& label = *shapes[i];
        if (label.kind != ShapeKind::Text || label.text.empty()) continue;
        const double cx = label.x + label.width / 2, cy = label.y + label.height / 2;
        for (std::size_t j = i; j-- > 0;) {
            const Shape& under = *shapes[j];
            const bool overlapping = under.frames.from <= label.frames.to && label.frames.from <= under.frames.to;
            if ((under.kind != ShapeKind::Rect && under.kind != ShapeKind::Ellipse) || under.fill.a != 255 ||
                !overlapping || !boxContains(under.x, under.y, under.width, under.height, cx, cy))
                continue;
            ++checked;
            // Large text (24 px and up) reads at a lower contrast than small text.
            EXPECT_GE(contrast(label.color, under.fill), label.size >= 24 ? 3.0 : 4.5) << where << ": \"" << label.text << "\"";
            break;
        }
    }
}

std::vector<const Shape*> pointers(const std::vector<Shape>& shapes) {
    std::vector<const Shape*> out;
    for (const Shape& shape : shapes) out.push_back(&shape);
    return out;
}

TEST(PackTextFit, EveryLabelStandsOutFromTheFillUnderIt) {
    const auto pack = defaultPack();
    int checked = 0;
    for (const auto& [name, owned] : pack->symbols) {
        const Symbol& symbol = *owned;
        std::vector<const Shape*> items;
        for (const Item& item : symbol.items)
            if (item.shape()) items.push_back(item.shape());
        checkContrast(name, items, checked);
        checkContrast(name + " (up)", pointers(symbol.up), checked);
        checkContrast(name + " (over)", pointers(symbol.over), checked);
        checkContrast(name + " (down)", pointers(symbol.down), checked);
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace huruf::test
