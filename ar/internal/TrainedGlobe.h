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

struct TrainedGlobe {
    ImageTargetInfo info;                   // widthMetres = heightMetres = the diameter
    std::vector<GlobePictureLevel> levels;  // level 0 is the finest, each next one half as wide
    cv::Mat descriptors;                    // ORB, one 32-byte row per feature
    std::vector<cv::Point3f> points;        // unit-radius globe-frame point of each feature
    // Each feature's place on an equal-area map in pixels, for telling features of different places apart.
    std::vector<cv::Point2f> places;
};

}  // namespace globe::ar
