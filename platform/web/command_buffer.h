#pragma once
// The display list as the page draws it: a flat array of numbers (one command after another,
// each its opcode and operands) and a table of the texts they name. The page reads both out
// of the module's memory; colours are transformed already and packed 0xRRGGBBAA, so the
// page does no colour arithmetic except on pictures.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/host/overlay.h"
#include "platform/runtime/display_list.h"

namespace huruf {

class Bitmap;
class TextField;

// Opcodes; the page's drawing module (draw.js) reads the same numbers.
enum class DrawOp : int {
    Item = 1,      // x y scaleX scaleY: where the next shapes stand (their owner's placement)
    Rect = 2,      // x y w h radius fill stroke strokeWidth (stroke 0: none)
    Ellipse = 3,   // x y w h fill stroke strokeWidth
    Polygon = 4,   // count fill stroke strokeWidth x0 y0 x1 y1 ...
    Text = 5,      // x y w h size align colour text runCount, runs of: start end flags colour size
    Image = 6,     // image x y w h, colour transform (4 multipliers, 4 offsets)
    Bitmap = 7,    // bitmap x y w h, colour transform
    Overlay = 8,   // kind x y w h: a simulated advert over the stage: kind 1 is the banner in
                   // its box, kind 2 the interstitial card with its close button's box
};

// Which button the pointer is over and which one it holds down.
struct DrawnButtons {
    const DisplayObject* over = nullptr;
    const DisplayObject* down = nullptr;
};

class CommandBuffer {
public:
    // Writes the commands for `list` and the test advert on show (the banner's box or the
    // card's close button); true when they differ from the last ones written.
    bool write(const DisplayList& list, const DrawnButtons& buttons, const StageBox* banner,
               const StageBox* interstitialClose);

    const std::vector<double>& commands() const { return m_commands; }
    // Texts by the index the commands give; an index once given keeps its text.
    const std::vector<std::string>& texts() const { return m_texts; }
    // Pictures of the pack by the index Image commands give (their ids), in order of use.
    const std::vector<std::string>& images() const { return m_images; }
    // A bitmap's pixels by the id Bitmap commands give; null when it is gone.
    const Bitmap* bitmap(std::uint64_t id) const;

private:
    void shape(const Shape& s, const ColourTransform& colour);
    void textField(const TextField& field, const ColourTransform& colour);
    double textIndex(std::string_view text);
    double imageIndex(const std::string& id);
    void colourTransform(const ColourTransform& colour);

    std::vector<double> m_commands, m_last;
    std::vector<std::string> m_texts;
    std::unordered_map<std::string, std::size_t> m_textIndex;
    std::vector<std::string> m_images;
    std::unordered_map<std::string, std::size_t> m_imageIndex;
    std::unordered_map<std::uint64_t, const Bitmap*> m_bitmaps;  // on show in the last list
};

}  // namespace huruf
