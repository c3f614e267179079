#pragma once
// The frame plan (platform/host/frame_plan.h) as the page paints it: a flat array of numbers
// (one command after another, each its opcode and operands) and a table of the texts they
// name. The page reads both out of the module's memory and decides nothing: the plan's
// damage and dropped bitmaps come first, then each item to paint with how (directly, or from
// a bitmap made now or before), then the overlay. Colours are transformed already and packed
// 0xRRGGBBAA, so the page does no colour arithmetic except on pictures.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/host/frame_plan.h"
#include "platform/host/frame_view.h"
#include "platform/runtime/display_list.h"

namespace huruf {

class Bitmap;
class TextField;

// Opcodes; the page's painter (page/draw.js) reads the same numbers.
enum class DrawOp : int {
    // x y scaleX scaleY: where the next shapes stand (their owner's placement); end: where
    // the item's commands end; pieceCount (x y w h)...: where alone it is to be painted
    // (none: all of it); fromBitmap (0 or 1), then the plan's bitmap: reuse (0: make it
    // now) id originX originY left top width height fractionX fractionY scaleX scaleY.
    Item = 1,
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
    // The frame, first: whole (the bands too) damageCount (x y w h)... droppedCount id...,
    // then, when there is damage, backgroundCount (x y w h)...: where the stage's
    // background is to be seen (none: all of it).
    Frame = 11,
    // A run of items painted from a layer: reuse (0: make it now) id x y w h end pieceCount
    // (x y w h)..., in output pixels; then the Item commands of its items, up to `end`. Made,
    // they are painted into it, whole and over nothing, the bitmap's corner at (x, y); then
    // it is copied in its pieces (none: all of it). Reused, the page may skip to `end`.
    Layer = 12,
};

class CommandBuffer {
public:
    // Writes the commands of one frame's plan: the items it paints, and the overlay over
    // them; true when it paints anything.
    bool write(const FramePlan& plan, const FrameView& frame);

    const std::vector<double>& commands() const { return m_commands; }
    // Texts by the index the commands give; an index once given keeps its text.
    const std::vector<std::string>& texts() const { return m_texts; }
    // Pictures of the pack by the index Image commands give (their ids), in order of use.
    const std::vector<std::string>& images() const { return m_images; }
    // A bitmap's pixels by the id Bitmap commands give; null when it is gone.
    const Bitmap* bitmap(std::uint64_t id) const;
    // How many bitmaps the frame shows.
    std::size_t bitmapsOnShow() const { return m_bitmaps.size(); }

private:
    void body(const DisplayItem& item, ButtonLook look);
    void rects(const std::vector<PixelRect>& rects);  // their count, then x y w h of each
    void shape(const Shape& s, const ColourTransform& colour);
    void textField(const TextField& field, const ColourTransform& colour);
    double textIndex(std::string_view text);
    double imageIndex(const std::string& id);
    void colourTransform(const ColourTransform& colour);
    void overlay(const Overlay& overlay);

    std::vector<double> m_commands;
    std::vector<std::string> m_texts;
    std::unordered_map<std::string, std::size_t> m_textIndex;
    std::vector<std::string> m_images;
    std::unordered_map<std::string, std::size_t> m_imageIndex;
    std::unordered_map<std::uint64_t, const Bitmap*> m_bitmaps;  // on show in the last list
};

}  // namespace huruf
