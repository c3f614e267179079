#pragma once
// One walk of the display tree: every visible item with where it stands on stage and the
// colour transform it is drawn with, bottom first. Drawing runs the list from the bottom;
// the hit test runs it from the top.

#include <vector>

#include "platform/content/content_pack.h"
#include "platform/runtime/colour_transform.h"

namespace huruf {

class Clip;
class DisplayObject;

// Maps an object's own coordinates to the stage: stage = offset + scale * local.
struct StagePlacement {
    double x = 0, y = 0, scaleX = 1, scaleY = 1;

    // The placement of a child standing at (x, y, scale) in this one's coordinates.
    StagePlacement then(double childX, double childY, double childScaleX, double childScaleY) const {
        return {x + scaleX * childX, y + scaleY * childY, scaleX * childScaleX, scaleY * childScaleY};
    }
    // The stage point in own coordinates; false when a scale is 0.
    bool toLocal(double sx, double sy, double& lx, double& ly) const {
        if (scaleX == 0 || scaleY == 0) return false;
        lx = (sx - x) / scaleX;
        ly = (sy - y) / scaleY;
        return true;
    }
};

struct DisplayItem {
    DisplayObject* object;     // the clip whose own drawing this is, or a button, text field or bitmap
    const Shape* shape;        // a clip's own shape; null for the other objects
    StagePlacement placement;  // of `object`'s coordinates
    ColourTransform colour;    // `object`'s transform composed with every ancestor's
};

class DisplayList {
public:
    // Walks everything visible under `clip`, which stands where its ancestors place it.
    void build(Clip& clip);
    const std::vector<DisplayItem>& items() const { return m_items; }

    // The object of the topmost item under a stage point that takes pointer events, or null.
    DisplayObject* topmostAt(double x, double y) const;
    // Whether a clip of more than one frame plays anywhere under the walked clip, hidden or
    // not (a hidden clip's timeline runs on), so that a host knows ticks are needed.
    bool anyClipPlays() const { return m_anyClipPlays; }

private:
    void walk(Clip& clip, const StagePlacement& placement, const ColourTransform& colour);
    void notePlaying(const Clip& clip);
    std::vector<DisplayItem> m_items;
    bool m_anyClipPlays = false;
};

// How an object stands in its parent on the current frame: its position and scale, with
// the tween of its placement, if any, in their place; and its colour transform likewise.
struct DrawnPlacement {
    double x, y, scaleX, scaleY;
    ColourTransform colour;
};
DrawnPlacement drawnPlacement(const DisplayObject& object);

}  // namespace huruf
