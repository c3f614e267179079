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

#include "platform/host/frame_view.h"
#include "platform/runtime/display_list.h"

namespace huruf {

class Bitmap;
class TextField;

// Opcodes; the page's table of drawing parts (page/parts.js) reads the same numbers.
enum class DrawOp : int {
    Item = 1,      // x y scaleX scaleY: where the next shapes stand (their owner's placement)
    Rect = 2,      // x y w h radius fill stroke strokeWidth (stroke 0: none)
    Ellipse = 3,   // x y w h fill stroke strokeWidth
    Polygon = 4,   // count fill stroke strokeWidth x0 y0 x1 y1 ...
    Text = 5,      // x y w h size align colour text runCount, runs of: start end flags colour size
    Image = 6,     // image x y w h, colour transform (4 multipliers, 4 offsets)
    Bitmap = 7,    // bitmap x y w h, colour transform
    // What the host layer lays over the stage (test adverts, the grown-up check), in stage
    // coordinates, bottom first:
    OverlayBox = 8,   // x y w h fill line lineWidth (lineWidth 0: no outline)
    OverlayDisc = 9,  // x y w h fill: the circle inscribed in the box
    OverlayText = 10, // x y w h size colour text: centred in the box
};

class CommandBuffer {
public:
    // Writes the commands for one frame: the stage's items, its buttons in their states, and
    // the overlay over them; true when they differ from the last ones written.
    bool write(const FrameView& frame);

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
    void overlay(const Overlay& overlay);

    std::vector<double> m_commands, m_last;
    std::vector<std::string> m_texts;
    std::unordered_map<std::string, std::size_t> m_textIndex;
    std::vector<std::string> m_images;
    std::unordered_map<std::string, std::size_t> m_imageIndex;
    std::unordered_map<std::uint64_t, const Bitmap*> m_bitmaps;  // on show in the last list
};

}  // namespace huruf
