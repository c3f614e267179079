/*
 * Both boxes scale with the stage down to a minimum size, so small stages keep usable targets.
 */
#include "platform/ads/test_advert_boxes.h"

#include <algorithm>

namespace huruf {

StageBox bannerBox(int stageWidth, int stageHeight) {
    // A 1280x800 stage gives a 512x64 strip at (384, 736).
    const double height = std::max(32.0, stageHeight * 0.08);
    const double width = std::min(double(stageWidth), height * 8);
    return {(stageWidth - width) / 2, stageHeight - height, width, height};
}

StageBox interstitialCloseBox(int stageWidth, int stageHeight) {
    const double side = std::max(40.0, std::min(stageWidth, stageHeight) * 0.09);
    return {stageWidth - side * 1.25, side * 0.25, side, side};
}

}  // namespace huruf
