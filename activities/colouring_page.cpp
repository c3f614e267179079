#include "activities/colouring_page.h"

#include "platform/runtime/clip.h"

namespace huruf {

void ColouringPage::frameAction(Clip& self, int frame) {
    if (frame != 1) return;
    if (!m_blueTint) m_blueTint = ColourTransform::identity();

    Clip* page = &self;
    const Ref palette = self.at("pallet_mc");
    for (const PaletteRow& row : paletteRows()) {
        const std::uint32_t colour = row.colour;
        palette.at(row.button).bind(EventType::Click, row.handler, [this, page, colour](Event&) { choose(*page, colour); });
    }
    // The event's target is the innermost object under the pointer; over drawing that lies
    // directly in the picture, that is `color_mc` itself, which then tints the whole picture.
    self.at("color_mc").bind(EventType::Click, "changeColor", [this](Event& event) {
        if (event.target) event.target->setColourTransform(blueTint());
    });
}

void ColouringPage::choose(Clip& self, std::uint32_t colour) {
    m_blueTint = ColourTransform::tint(colour);
    self.at("currentColor_mc").setColourTransform(*m_blueTint);
}

}  // namespace huruf
