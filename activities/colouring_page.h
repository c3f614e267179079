#pragma once
// The colouring page `_5sss_1046`: 21 palette buttons in `pallet_mc` choose the current tint,
// the swatch `currentColor_mc` shows it, and a click on the picture `color_mc` paints the
// object under the pointer (a part, a detail nested in a part, or `color_mc` itself over its
// own drawing) with a copy of the tint.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/runtime/behaviour.h"
#include "platform/runtime/colour_transform.h"

namespace huruf {

struct PaletteRow {
    std::string_view button;   // instance name in `pallet_mc`
    std::string_view handler;  // the binding's key
    std::uint32_t colour;      // 0xRRGGBB, tinted at full strength
};

// The palette in the order frame 1 binds it.
std::span<const PaletteRow> paletteRows();

class ColouringPage : public ClipBehaviour {
public:
    static constexpr std::string_view kSymbol = "_5sss_1046";

    void frameAction(Clip& self, int frame) override;
    // The current tint; the identity until a colour is chosen.
    ColourTransform blueTint() const { return m_blueTint.value_or(ColourTransform::identity()); }

private:
    void choose(Clip& self, std::uint32_t colour);

    // Made on the first frame 1 of the placement and kept while the page stays placed.
    std::optional<ColourTransform> m_blueTint;
};

}  // namespace huruf
