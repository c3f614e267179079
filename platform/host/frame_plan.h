#pragma once
// One frame planned for every host: which parts of the output changed since the last frame
// (the damage), which items meet it and are to be painted, bottom first, which of those are
// hidden under an opaque fill drawn after them, and which are painted from a bitmap kept at
// the output's scale (made now, or made before and reused). A backend (Cairo for the window
// and `shot`, the canvas for the page) paints the plan and decides nothing of this itself;
// how a text's lines break stays with the backend, which measures the text in its fonts.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/host/frame_view.h"
#include "platform/host/pixel_rect.h"
#include "platform/host/stage_fit.h"
#include "platform/runtime/display_list.h"

namespace huruf {

// A button's look: the shapes it shows up, under the pointer or held down.
enum class ButtonLook { Up = 0, Over = 1, Down = 2 };

// Whether an item so placed shows at all: finite and of a size; what is not is left out by
// the plan and by every painter alike.
bool drawable(const StagePlacement& p);
// A button's shapes in a look, its up shapes where it has none of that look.
const std::vector<Shape>& buttonShapes(const Symbol& symbol, ButtonLook look);

// An item painted from a bitmap of its own at the output's scale. The bitmap is
// `width` x `height` pixels; drawing the item into it, its origin (in output pixels,
// `originX + fractionX`) stands at (fractionX - left, fractionY - top), scaled by
// (scaleX, scaleY); painted, the bitmap's corner stands at (originX + left, originY + top).
struct PlannedBitmap {
    enum class Use { Make, Reuse };
    Use use = Use::Make;
    std::uint64_t id = 0;
    int originX = 0, originY = 0, left = 0, top = 0, width = 0, height = 0;
    double fractionX = 0, fractionY = 0, scaleX = 1, scaleY = 1;
    PixelRect rect() const { return {originX + left, originY + top, width, height}; }
};

struct PlannedItem {
    enum class Paint {
        Direct,      // drawn in its placement, fitted to the output
        FromBitmap,  // from `bitmap`
        Hidden,      // wholly under an opaque fill drawn after it: its pixels are the fill's
        Nothing,     // it draws no pixel at the output's scale
    };
    std::size_t index = 0;  // into the frame's display list
    ButtonLook look = ButtonLook::Up;
    PixelRect bounds;       // in output pixels, clipped to the stage
    Paint paint = Paint::Direct;
    PlannedBitmap bitmap;   // when painted from a bitmap
    // When opaque fills painted after it cover much of it: the rectangles of `bounds` they
    // leave to be seen, apart, where alone it may be painted (empty: all of `bounds`).
    std::vector<PixelRect> pieces;
    // The layer it is painted in (an index into the plan's layers), if any.
    int layer = -1;
};

// A run of consecutive items each mostly under the opaque fills above it (a stack of cards
// under the one on top), painted together into one bitmap at the output's scale, kept while
// they look the same, and copied only where it shows. Its items are painted into it whole
// (not in their pieces, which depend on what is above the run), bottom first, over nothing,
// the bitmap's corner at `rect`'s; the copy is painted where the run's items would be, so
// what is above the run is painted over it as before. Items of the run that are hidden or
// draw nothing are not in it: their pixels are an opaque fill's.
struct PlannedLayer {
    enum class Use { Make, Reuse };
    Use use = Use::Make;
    std::uint64_t id = 0;  // from the ids of kept bitmaps: `dropped` names it when it goes
    PixelRect rect;        // the union of its items' bounds
    std::size_t first = 0, last = 0;  // its items in the plan's items, [first, last]
    // The rectangles of `rect` not under the opaque fills above the run, apart, where alone
    // the copy need be painted (empty: all of `rect`).
    std::vector<PixelRect> pieces;
};

struct FramePlan {
    // The output rectangles painted this frame (none: the picture is as it was).
    std::vector<PixelRect> damage;
    // The whole output is painted: the bands beside the stage too.
    bool whole = false;
    // The items meeting the damage, bottom first; the overlay is painted over them.
    std::vector<PlannedItem> items;
    // The runs of items painted from layers, bottom first (none unless the rules keep them).
    std::vector<PlannedLayer> layers;
    // Where the stage's background is to be seen: the stage less the largest opaque fills,
    // as rectangles apart (empty: all of it). Painting more is painting what a fill covers.
    std::vector<PixelRect> background;
    // Bitmaps no longer kept: their ids are not used again.
    std::vector<std::uint64_t> dropped;
    // What was made for items not painted since the last sweep (text layouts, decoded
    // pictures) may go: this frame painted everything on show.
    bool sweep = false;
    // The union of `damage`.
    PixelRect changed() const;
};

// Which items a backend keeps as bitmaps: what a copy of their pixels saves it.
struct BitmapRules {
    std::size_t budget = 4u << 20;  // bytes held by kept bitmaps at most
    bool shapes = true;             // items of shapes only too, not just texts and pictures
    // Bytes held by kept layers at most (0: no layers). A layer pays where copying a bitmap
    // costs less than drawing the shapes and texts it holds (the canvas), not where drawing
    // them is about as fast (Cairo, which keeps the items themselves).
    std::size_t layerBudget = 0;
};

class FramePlanner {
public:
    FramePlanner(int stageWidth, int stageHeight, BitmapRules rules = {});
    // The output size in pixels; the next plan paints the whole output and keeps no bitmap.
    void setOutputSize(int width, int height);
    // The next plan paints the whole output.
    void invalidate() { m_full = true; }
    // The next plan drops every kept bitmap and counts no look as seen.
    void forgetBitmaps();

    // The plan of `frame`, which stays valid (and its list unchanged) until the next call.
    const FramePlan& plan(const FrameView& frame);

    const StageFit& fit() const { return m_fit; }
    const PixelRect& stageRect() const { return m_stageRect; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Bytes the kept bitmaps hold (4 a pixel).
    std::size_t keptBitmapBytes() const { return m_bitmapBytes; }
    // How many layers are kept.
    std::size_t keptLayers() const { return m_layers.size(); }
    // The item's extent in output pixels, unclipped, drawn in `look`.
    PixelRect extentOf(const DisplayItem& item, ButtonLook look) const;

private:
    struct Record {
        std::uint64_t serial;  // the object's
        const void* what;      // the clip's shape, or null for the object itself
        ButtonLook look;
        std::size_t content;   // what a text field or bitmap shows
        StagePlacement placement;
        ColourTransform colour;
        PixelRect bounds;      // in output pixels, clipped to the stage
        bool sameLook(const Record& o) const;
    };
    struct BitmapKey {
        const void* look;  // the shape or the button's symbol; the object for text fields and bitmaps
        std::uint64_t serial;
        int state;
        std::size_t content;
        std::array<double, 4> transform;  // device scale x, y and the fractions of the offset
        std::array<double, 8> colour;
        bool operator==(const BitmapKey&) const = default;
    };
    struct BitmapKeyHash {
        std::size_t operator()(const BitmapKey& k) const;
    };
    struct Kept {
        std::uint64_t id;
        std::size_t bytes;
        int left, top, width, height;  // of the bitmap, from the item's whole-pixel origin
        bool used = true;
    };
    struct KeptLayer {
        std::uint64_t id;
        std::size_t bytes;
        std::vector<Record> members;  // the items painted in it, bottom first, as they looked
        bool used = true;
    };
    Record record(const DisplayItem& item, const ButtonStates& buttons) const;
    void planLayers();
    void dropStaleLayers(std::vector<std::uint64_t>& dropped);
    static std::size_t runHash(const std::vector<Record>& members);
    std::vector<PixelRect> damage(const Overlay& overlay) const;
    PixelRect overlayBounds(const Overlay& overlay) const;
    void hideCovered(const DisplayList& list, const Overlay& overlay);
    void piecesOf(PlannedItem& item, const std::vector<PixelRect>& covers) const;
    void planBackground(const std::vector<PixelRect>& covers);
    void planBitmap(const DisplayItem& item, PlannedItem& planned);

    int m_stageWidth, m_stageHeight;
    BitmapRules m_rules;
    int m_width = 0, m_height = 0;
    StageFit m_fit;
    PixelRect m_stageRect;
    FramePlan m_plan;
    std::vector<Record> m_last, m_next;
    Overlay m_lastOverlay;
    bool m_full = true;
    std::uint64_t m_draws = 0;
    std::unordered_map<BitmapKey, Kept, BitmapKeyHash> m_kept;
    std::size_t m_bitmapBytes = 0;
    std::uint64_t m_nextBitmapId = 1;
    std::unordered_map<std::size_t, int> m_candidates;  // looks drawn afresh, by hash: how often
    std::vector<std::size_t> m_coversAbove;  // per planned item: how many covers lie above it
    std::vector<PixelRect> m_covers;         // the opaque fills found, top first
    std::vector<KeptLayer> m_layers;
    std::size_t m_layerBytes = 0;
    std::unordered_map<std::size_t, int> m_runsSeen;  // runs not kept, by hash: how often planned
};

}  // namespace huruf
