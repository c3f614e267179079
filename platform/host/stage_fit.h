#pragma once
// Where the stage stands in an output of another size: scaled to fit whole, centred, with
// bands (letterboxing) on the two sides that are left over.

#include <algorithm>

namespace huruf {

struct StageFit {
    double scale = 1, offsetX = 0, offsetY = 0;

    static StageFit of(int stageWidth, int stageHeight, int outWidth, int outHeight) {
        StageFit fit;
        if (stageWidth <= 0 || stageHeight <= 0 || outWidth <= 0 || outHeight <= 0) return fit;
        fit.scale = std::min(double(outWidth) / stageWidth, double(outHeight) / stageHeight);
        fit.offsetX = (outWidth - stageWidth * fit.scale) / 2;
        fit.offsetY = (outHeight - stageHeight * fit.scale) / 2;
        return fit;
    }
    // An output pixel position as a stage point (the inverse of the letterbox).
    void toStage(double px, double py, double& sx, double& sy) const {
        sx = (px - offsetX) / scale;
        sy = (py - offsetY) / scale;
    }
};

}  // namespace huruf
