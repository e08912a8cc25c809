#pragma once
// What training keeps of one globe target: its equirectangular picture at a few resolutions (padded for
// lookups across the date line and the poles), and ORB features of views of the ball, each lifted onto the
// globe as a point of the globe frame.
#include "ar/Dataset.h"

#include <opencv2/core.hpp>

#include <vector>

namespace globe::ar {

struct GlobePictureLevel {
    cv::Size size;   // the unpadded picture
    cv::Mat padded;  // grey, kGlobePicturePad pixels more on every side
};

constexpr int kGlobePicturePad = 4;

// The single channel the globe is trained and tracked in: brightness for the lettering and the lines, plus
// red against blue, which sets land off from sea and neighbouring countries apart where their pale fills
// have almost the same brightness. Grey pictures are taken as they are; BGR and BGRA are converted.
cv::Mat PrintChannel(const cv::Mat& picture);

// The finest level that has no more picture pixels than rendered pixels at the centre of a ball of this
// apparent radius: finer ones alias (the print's small lettering turns to noise no camera would see).
inline const GlobePictureLevel& SharpestUnaliased(const std::vector<GlobePictureLevel>& levels,
                                                  double radiusPixels) {
    for (const GlobePictureLevel& l : levels)
        if (l.size.width <= 2 * 3.14159265 * radiusPixels * 1.15) return l;
    return levels.back();
}

struct TrainedGlobe {
    ImageTargetInfo info;                   // widthMetres = heightMetres = the diameter
    std::vector<GlobePictureLevel> levels;  // level 0 is the finest, each next one half as wide
    cv::Mat descriptors;                    // ORB, one 32-byte row per feature
    std::vector<cv::Point3f> points;        // unit-radius globe-frame point of each feature
    // Each feature's place on an equal-area map in pixels, for telling features of different places apart.
    std::vector<cv::Point2f> places;
};

}  // namespace globe::ar
