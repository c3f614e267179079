#pragma once
// Where the simulated advertising SDK's test adverts stand on the stage: a banner strip at
// the bottom centre and a full-stage interstitial card with a close button. Every host
// draws them there and hit-tests the same boxes. Boxes are in stage coordinates.

namespace huruf {

struct StageBox {
    double x = 0, y = 0, width = 0, height = 0;
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

StageBox bannerBox(int stageWidth, int stageHeight);
StageBox interstitialCloseBox(int stageWidth, int stageHeight);

}  // namespace huruf
