#include "ar/internal/SphereTrainer.h"

#include "ar/internal/SphereGeometry.h"

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>

namespace globe::ar {
namespace {

constexpr int kTrainingVersion = 1;  // raise with any change to what training makes
constexpr int kFinestWidth = 2048;
constexpr int kViews = 26;
constexpr int kViewSize = 440;
constexpr double kViewRadiusPixels = 180;
constexpr int kFarViewSize = 180;
constexpr double kFarViewRadiusPixels = 66;
constexpr double kMinFacing = 0.45;  // features nearer the rim are too foreshortened to match

// A camera looking at the ball's centre from `direction` (globe frame), north kept up where it can be.
cv::Matx33d LookingFrom(const cv::Vec3d& direction) {
    const cv::Vec3d forward = -direction / cv::norm(direction);
    cv::Vec3d up(0, 1, 0);
    if (std::abs(forward.dot(up)) > 0.95) up = cv::Vec3d(0, 0, 1);
    cv::Vec3d right = forward.cross(up);  // camera x, with y down
    right /= cv::norm(right);
    const cv::Vec3d down = forward.cross(right);
    // Rows are the camera axes in globe coordinates: globe to camera.
    return {right[0], right[1], right[2], down[0], down[1], down[2], forward[0], forward[1], forward[2]};
}

}  // namespace

cv::Mat PrintChannel(const cv::Mat& picture) {
    if (picture.empty() || picture.channels() == 1) return picture;
    cv::Mat bgr = picture;
    if (picture.channels() == 4) cv::cvtColor(picture, bgr, cv::COLOR_BGRA2BGR);
    // 0.5 of the luma plus 0.9 of (red - blue), lifted so that a blue sea stays above black.
    const cv::Matx<float, 1, 4> weights(0.5f * 0.114f - 0.9f, 0.5f * 0.587f, 0.5f * 0.299f + 0.9f, 77.0f);
    cv::Mat out;
    cv::transform(bgr, out, weights);
    return out;
}

std::string SphereTrainer::ParameterKey() {
    return "sphere v" + std::to_string(kTrainingVersion) + " finest" + std::to_string(kFinestWidth) +
           " views" + std::to_string(kViews) + " size" + std::to_string(kViewSize) + "/" +
           std::to_string(kFarViewSize) + " facing" + std::to_string(kMinFacing);
}

std::shared_ptr<TrainedGlobe> SphereTrainer::Train(const std::string& name, const cv::Mat& picture,
                                                   float diameter) {
    auto globe = Prepare(name, picture, diameter);
    if (globe) TrainFeatures(*globe);
    return globe;
}

std::shared_ptr<TrainedGlobe> SphereTrainer::Prepare(const std::string& name, const cv::Mat& picture,
                                                     float diameter) {
    if (picture.empty() || !(diameter > 0)) return nullptr;
    const cv::Mat gray = PrintChannel(picture);

    auto globe = std::make_shared<TrainedGlobe>();
    globe->info.name = name;
    globe->info.widthMetres = globe->info.heightMetres = diameter;
    globe->info.pictureWidth = picture.cols;
    globe->info.pictureHeight = picture.rows;
    globe->info.globe = true;

    cv::Mat level;
    const int width = std::min(kFinestWidth, gray.cols);
    cv::resize(gray, level, cv::Size(width, width / 2), 0, 0, cv::INTER_AREA);
    while (level.cols >= 128) {
        globe->levels.push_back({level.size(), PadEquirectangular(level, kGlobePicturePad)});
        cv::Mat half;
        cv::resize(level, half, cv::Size(level.cols / 2, level.rows / 2), 0, 0, cv::INTER_AREA);
        level = half;
    }
    return globe;
}

void SphereTrainer::TrainFeatures(TrainedGlobe& globe) {
    globe.descriptors.release();
    globe.points.clear();
    globe.places.clear();
    if (globe.levels.empty()) return;
    // Near views, and far ones for balls seen only some 60 pixels across, whose print ORB's own pyramid
    // barely reaches from the near views.
    const struct {
        double radius;
        int size, features, levels;
    } scales[] = {{kViewRadiusPixels, kViewSize, 240, 8}, {kFarViewRadiusPixels, kFarViewSize, 80, 3}};
    const double golden = 3.14159265358979 * (3 - std::sqrt(5.0));
    cv::Mat map, facing, rendered;
    for (const auto& scale : scales) {
        const GlobePictureLevel& source = SharpestUnaliased(globe.levels, scale.radius);
        cv::Ptr<cv::ORB> orb =
            cv::ORB::create(scale.features, 1.2f, scale.levels, 19, 0, 2, cv::ORB::HARRIS_SCORE, 19, 10);
        const double f = 500, c = 0.5 * (scale.size - 1);
        SphereView view;
        view.camera = cv::Matx33d(f, 0, c, 0, f, c, 0, 0, 1);
        view.centre = cv::Vec3d(0, 0, std::sqrt(std::pow(f / scale.radius, 2) + 1));
        for (int v = 0; v < kViews; ++v) {
            // Directions spread evenly over the sphere (a Fibonacci lattice).
            const double y = 1 - 2 * (v + 0.5) / kViews, ring = std::sqrt(1 - y * y);
            const cv::Vec3d direction(ring * std::sin(golden * v), y, ring * std::cos(golden * v));
            view.rotation = LookingFrom(direction);
            SphereLookup(view, {0, 0}, 1, cv::Size(scale.size, scale.size), source.size, kGlobePicturePad,
                         map, &facing);
            cv::remap(source.padded, rendered, map, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                      cv::Scalar(0));
            const cv::Mat mask = facing > kMinFacing;
            std::vector<cv::KeyPoint> keypoints;
            cv::Mat descriptors;
            orb->detectAndCompute(rendered, mask, keypoints, descriptors);
            for (std::size_t i = 0; i < keypoints.size(); ++i) {
                cv::Vec3d point;
                double face = 0;
                if (!SurfaceUnderPixel(view, keypoints[i].pt.x, keypoints[i].pt.y, point, &face) ||
                    face < kMinFacing)
                    continue;
                globe.descriptors.push_back(descriptors.row(static_cast<int>(i)));
                globe.points.emplace_back(static_cast<float>(point[0]), static_cast<float>(point[1]),
                                          static_cast<float>(point[2]));
                const cv::Point2d ll = LatLon(point);
                // Sinusoidal map: equal distances on the ball are equal on the map.
                const double lat = ll.x * 3.14159265358979 / 180, lon = ll.y * 3.14159265358979 / 180;
                globe.places.emplace_back(static_cast<float>(kViewRadiusPixels * lon * std::cos(lat)),
                                          static_cast<float>(kViewRadiusPixels * lat));
            }
        }
    }
}

}  // namespace globe::ar
