/*
 * Turns a picture into a grey reference, features taken from simulated camera views of it, and a
 * short pyramid of levels with corners. The reference is the input of the other two steps, which
 * fill separate fields of the target and so do not depend on each other. For the features, each
 * view in the table is rendered together with its map from reference to view pixels, and the
 * inverse map brings the keypoints back, so that points from all views share one coordinate
 * system.
 */
#include "ar/internal/TargetTrainer.h"

#include "ar/internal/FeatureExtractor.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <cmath>

namespace globe::ar {
namespace {

struct TrainingView {
    float scale;
    float tilt;      // compression factor across the tilt axis: 1/cos(tilt angle)
    float angleDeg;  // direction of the tilt axis
    int budget;
};

// Tilts of sqrt 2, 2 and 2 sqrt 2 (45, 60 and 69 degrees) in four directions, as affine-invariant matching
// samples them; without them ORB misses most targets beyond about 50 degrees.
constexpr TrainingView kViews[] = {
    {1.0f, 1.0f, 0, 450},       {0.5f, 1.0f, 0, 300},       {0.35f, 1.0f, 0, 200},  {0.25f, 1.0f, 0, 150},
    // Small prints and business cards are seen 80 to 150 pixels wide.
    {0.177f, 1.0f, 0, 120},     {0.125f, 1.0f, 0, 90},
    {0.7f, 1.4142f, 0, 200},    {0.7f, 1.4142f, 90, 200},
    {0.7f, 2.0f, 0, 220},       {0.7f, 2.0f, 45, 220},      {0.7f, 2.0f, 90, 220},  {0.7f, 2.0f, 135, 220},
    {0.6f, 2.8284f, 0, 200},    {0.6f, 2.8284f, 45, 200},   {0.6f, 2.8284f, 90, 200},
    {0.6f, 2.8284f, 135, 200},
};
// Part of the cache key. The key otherwise holds only the reference size and the view table, so a
// change to the rendering or the extraction goes unnoticed by old caches unless this number
// changes too.
constexpr int kTrainingVersion = 2;
constexpr int kLevelCorners = 100;

cv::Matx33d ToMatx33(const cv::Mat& affine) {
    cv::Matx33d m = cv::Matx33d::eye();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) m(r, c) = affine.at<double>(r, c);
    return m;
}

// Renders one training view; `toView` receives the map from reference to view pixels.
cv::Mat RenderView(const cv::Mat& reference, const TrainingView& view, cv::Matx33d& toView, cv::Mat& mask) {
    cv::Mat scaled;
    cv::resize(reference, scaled, cv::Size(), view.scale, view.scale, cv::INTER_AREA);
    cv::Matx33d scale = cv::Matx33d::eye();
    // resize maps pixel centres as (x + 0.5) * s - 0.5
    scale(0, 0) = scale(1, 1) = view.scale;
    // At scale 0.5 the offset is -0.25: reference position 0.5, midway between the first two
    // pixels, lands on view pixel 0. Without it every point would come back shifted.
    scale(0, 2) = scale(1, 2) = 0.5 * view.scale - 0.5;
    cv::Mat validMask(scaled.size(), CV_8U, cv::Scalar(255));
    if (view.tilt <= 1.0f) {
        toView = scale;
        cv::erode(validMask, mask, cv::Mat(), cv::Point(-1, -1), 4);
        return scaled;
    }
    // Rotate so the tilt axis lies along x, fitting the whole rotated picture.
    const cv::Point2f centre(0.5f * (scaled.cols - 1), 0.5f * (scaled.rows - 1));
    cv::Mat rot = cv::getRotationMatrix2D(centre, view.angleDeg, 1.0);
    const double c = std::abs(rot.at<double>(0, 0)), s = std::abs(rot.at<double>(0, 1));
    // Bounding box of the turned picture: 448 by 336 at 45 degrees needs 784 * 0.7071 = 554.4, so
    // 555 pixels each way.
    const int rw = static_cast<int>(std::ceil(scaled.cols * c + scaled.rows * s));
    const int rh = static_cast<int>(std::ceil(scaled.cols * s + scaled.rows * c));
    // The rotation was made about the centre of the smaller picture; this moves that centre to the
    // middle of the enlarged canvas, so no corner is cut off.
    rot.at<double>(0, 2) += 0.5 * (rw - 1) - centre.x;
    rot.at<double>(1, 2) += 0.5 * (rh - 1) - centre.y;
    cv::Mat rotated, rotatedMask;
    cv::warpAffine(scaled, rotated, rot, cv::Size(rw, rh), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    // The picture's replicated border avoids a false edge around it, while the mask's border stays
    // 0 and marks that fill as not part of the target. Nearest-neighbour sampling keeps the mask
    // at 0 or 255.
    cv::warpAffine(validMask, rotatedMask, rot, cv::Size(rw, rh), cv::INTER_NEAREST, cv::BORDER_CONSTANT);
    // Anti-alias across the axis before compressing it.
    const double sigma = 0.8 * std::sqrt(view.tilt * view.tilt - 1.0);
    // Only x is about to shrink, so only x is blurred: sigma is 1.39 for a tilt of 2, and the 0.01
    // leaves y practically untouched.
    cv::GaussianBlur(rotated, rotated, cv::Size(0, 0), sigma, 0.01);
    cv::Mat tilted, tiltedMask;
    const int tw = std::max(1, static_cast<int>(std::lround(rw / view.tilt)));
    cv::resize(rotated, tilted, cv::Size(tw, rh), 0, 0, cv::INTER_LINEAR);
    cv::resize(rotatedMask, tiltedMask, cv::Size(tw, rh), 0, 0, cv::INTER_NEAREST);
    cv::Matx33d compress = cv::Matx33d::eye();
    // The width was rounded, so the map uses the real ratio and not 1 / tilt: 555 columns at tilt
    // 2 become 278, a factor of 0.5009.
    const double fx = static_cast<double>(tw) / rw;
    compress(0, 0) = fx;
    compress(0, 2) = 0.5 * fx - 0.5;
    // Applied from right to left, in the order the picture was processed: scaled, rotated,
    // compressed.
    toView = compress * ToMatx33(rot) * scale;
    cv::erode(tiltedMask, mask, cv::Mat(), cv::Point(-1, -1), 4);
    return tilted;
}

}  // namespace

namespace TargetTrainer {

std::string ParameterKey() {
    std::string key = "orb-grid v" + std::to_string(kTrainingVersion) + " ref" + std::to_string(kReferenceMaxSide);
    for (const TrainingView& v : kViews)
        key += " " + std::to_string(v.scale) + "/" + std::to_string(v.tilt) + "/" + std::to_string(v.angleDeg) + "/" +
               std::to_string(v.budget);
    return key;
}

cv::Mat MakeReference(const cv::Mat& picture) {
    if (picture.empty()) return {};
    cv::Mat gray;
    if (picture.channels() == 3)
        cv::cvtColor(picture, gray, cv::COLOR_BGR2GRAY);
    else if (picture.channels() == 4)
        cv::cvtColor(picture, gray, cv::COLOR_BGRA2GRAY);
    else
        gray = picture;
    const int side = std::max(gray.cols, gray.rows);
    // A grey picture was only assigned above and still shares its pixels with the caller's, so the
    // clone gives the reference its own.
    if (side <= kReferenceMaxSide) return gray.clone();
    const double f = static_cast<double>(kReferenceMaxSide) / side;
    cv::Mat reference;
    cv::resize(gray, reference,
               cv::Size(std::max(1, static_cast<int>(std::lround(gray.cols * f))),
                        std::max(1, static_cast<int>(std::lround(gray.rows * f)))),
               0, 0, cv::INTER_AREA);
    return reference;
}

void TrainFeatures(const cv::Mat& reference, TrainedTarget& target) {
    std::vector<cv::Mat> descriptorBlocks;
    target.points.clear();
    for (const TrainingView& view : kViews) {
        cv::Matx33d toView;
        cv::Mat mask;
        cv::Mat image = RenderView(reference, view, toView, mask);
        // Small references lose their coarsest views here: 640 by 360 at scale 0.125 is only 45
        // rows high.
        if (image.cols < 48 || image.rows < 48) continue;
        FeatureExtractor extractor(view.budget, 6, 6);
        std::vector<cv::KeyPoint> keypoints;
        cv::Mat descriptors;
        extractor.Extract(image, keypoints, descriptors, mask);
        if (keypoints.empty()) continue;
        const cv::Matx33d back = toView.inv();
        for (const cv::KeyPoint& k : keypoints) {
            const cv::Vec3d p = back * cv::Vec3d(k.pt.x, k.pt.y, 1.0);
            target.points.emplace_back(static_cast<float>(p[0] / p[2]), static_cast<float>(p[1] / p[2]));
        }
        // Blocks are stacked in the order their points were appended, so row i of the descriptors
        // belongs to points[i]. A skipped view must add to neither.
        descriptorBlocks.push_back(descriptors);
    }
    if (descriptorBlocks.empty())
        target.descriptors.release();
    else
        cv::vconcat(descriptorBlocks, target.descriptors);
}

void BuildLevels(const cv::Mat& reference, TrainedTarget& target) {
    target.referenceSize = reference.size();
    const float w = static_cast<float>(reference.cols), h = static_cast<float>(reference.rows);
    // Whole coordinates are pixel centres, so the picture's edges lie half a pixel outside the
    // first and last ones.
    target.outline = {cv::Point2f(-0.5f, -0.5f), cv::Point2f(w - 0.5f, -0.5f), cv::Point2f(w - 0.5f, h - 0.5f),
                      cv::Point2f(-0.5f, h - 0.5f)};
    target.levels.clear();
    cv::Mat image = reference;
    float scale = 1;
    // A 640 by 480 reference gives four levels, down to 80 by 60, as the next would be 40 by 30. A
    // reference under 40 pixels on either side gives none.
    while (image.cols >= 40 && image.rows >= 40 && target.levels.size() < 5) {
        ReferenceLevel level;
        level.scale = scale;
        // Shares pixels instead of copying them: level 0 is the caller's reference, which must not
        // be changed afterwards. Each coarser level gets a new buffer from pyrDown, so earlier
        // ones are not overwritten.
        level.image = image;
        std::vector<cv::Point2f> corners;
        const double minDistance = std::max(4.0, std::sqrt(image.cols * image.rows / 250.0));
        cv::goodFeaturesToTrack(image, corners, kLevelCorners, 0.005, minDistance, cv::noArray(), 5);
        const float margin = 6;
        for (const cv::Point2f& p : corners)
            if (p.x >= margin && p.y >= margin && p.x < image.cols - margin && p.y < image.rows - margin)
                level.corners.push_back(p);
        cv::buildOpticalFlowPyramid(image, level.flowPyramid, cv::Size(kFlowWindow, kFlowWindow), kFlowLevels);
        cv::meanStdDev(image, level.mean, level.stddev);
        target.levels.push_back(std::move(level));
        cv::Mat half;
        cv::pyrDown(image, half);
        image = half;
        scale *= 0.5f;
    }
}

}  // namespace TargetTrainer
}  // namespace globe::ar
