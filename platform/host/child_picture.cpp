/*
 * Draws one of four badges by pushing a coloured disc that fills the box, then a white mark on top
 * of it. Everything is a share of the box's width, so the badge scales with it.
 */
#include "platform/host/child_picture.h"

namespace huruf {

namespace {

constexpr OverlayColour kGround[kChildPictures] = {
    {0.89, 0.30, 0.27}, {0.20, 0.47, 0.82}, {0.24, 0.65, 0.36}, {0.56, 0.33, 0.72}};
constexpr OverlayColour kMark{1, 1, 1};

OverlayPart shape(OverlayPart::Kind kind, double x, double y, double width, double height) {
    return OverlayPart::filled(kind, {x, y, width, height}, kMark);
}

}  // namespace

void drawChildPicture(Overlay& out, int picture, StageBox box) {
    // C++ keeps the sign in a remainder, so the second step brings negatives back into 0..3: -1
    // becomes 3, and 5 becomes 1.
    const int which = ((picture % kChildPictures) + kChildPictures) % kChildPictures;
    out.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Disc, box, kGround[which]));
    const double s = box.width, x = box.x, y = box.y;
    switch (which) {
        case 0: out.parts.push_back(shape(OverlayPart::Kind::Disc, x + s * 0.3, y + s * 0.3, s * 0.4, s * 0.4)); break;
        case 1: out.parts.push_back(shape(OverlayPart::Kind::Box, x + s * 0.32, y + s * 0.32, s * 0.36, s * 0.36)); break;
        case 2:
            // The discs start at 0.20, 0.42 and 0.64, leaving gaps of 0.04.
            for (int i = 0; i < 3; ++i)
                out.parts.push_back(shape(OverlayPart::Kind::Disc, x + s * (0.2 + 0.22 * i), y + s * 0.41, s * 0.18, s * 0.18));
            break;
        default:
            out.parts.push_back(shape(OverlayPart::Kind::Box, x + s * 0.22, y + s * 0.44, s * 0.56, s * 0.12));
            out.parts.push_back(shape(OverlayPart::Kind::Box, x + s * 0.44, y + s * 0.22, s * 0.12, s * 0.56));
            break;
    }
}

}  // namespace huruf
