#include "ar/internal/SphereRegistration.h"

#include "ar/internal/SphereGeometry.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <cmath>

namespace globe::ar {
namespace {

constexpr double kWorkArea = 20000;  // pixels the registration works on, whatever the ball's size
constexpr double kCornerFacing = 0.3;
constexpr int kWindow = 17;
constexpr double kMinVisibleArea = 6000;  // frame pixels of the ball inside the frame
constexpr double kMaxTurnDegrees = 20;    // from the predicted pose, while following

// The fine detail of a picture at a fixed contrast: shading, glare and the light level are slow, so they go
// with the local mean, and what is left is the print. Scaled so the detail's spread over `mask` is 32 grey
// levels, which makes a dim frame and a bright rendering comparable.
void Detail(const cv::Mat& gray, const cv::Mat& mask, int box, cv::Mat& out) {
    cv::Mat f, mean;
    gray.convertTo(f, CV_32F);
    cv::boxFilter(f, mean, -1, cv::Size(box, box));
    f -= mean;
    cv::Scalar m, sd;
    cv::meanStdDev(f, m, sd, mask);
    const double gain = 32.0 / std::max(1.0, sd[0]);
    f.convertTo(out, CV_8U, gain, 128 - gain * m[0]);
}

double Correlation(const cv::Mat& a, const cv::Mat& b, const cv::Mat& mask) {
    cv::Mat fa, fb;
    a.convertTo(fa, CV_32F);
    b.convertTo(fb, CV_32F);
    cv::Scalar ma, sa, mb, sb;
    cv::meanStdDev(fa, ma, sa, mask);
    cv::meanStdDev(fb, mb, sb, mask);
    if (sa[0] < 1e-3 || sb[0] < 1e-3) return 0;
    cv::Mat prod;
    cv::multiply(fa - ma[0], fb - mb[0], prod);
    return cv::mean(prod, mask)[0] / (sa[0] * sb[0]);
}

}  // namespace

SpherePose PoseFromVectors(const cv::Vec3d& rvec, const cv::Vec3d& tvec) {
    SpherePose pose;
    cv::Rodrigues(rvec, pose.rotation);
    pose.centre = tvec;
    return pose;
}

cv::Vec3d RotationVector(const cv::Matx33d& rotation) {
    cv::Vec3d r;
    cv::Rodrigues(rotation, r);
    return r;
}

bool SphereRegistration::Track(const cv::Mat& frame, const TrainedGlobe& globe, const cv::Matx33d& camera,
                               const SpherePose& guess, bool verify, SphereStep& out) {
    if (frame.empty() || globe.levels.empty()) return false;
    SpherePose current = guess;
    const int passes = verify ? 3 : 2;
    for (int pass = 0; pass < passes; ++pass) {
        double medianShift = 0;
        const bool last = pass == passes - 1;
        if (!Step(frame, globe, camera, current, pass == 0 ? 3 : 1, verify && last, out, medianShift))
            return false;
        current = out.pose;
        // A small remaining shift (frame pixels) means the rendering already sat where the ball is: nothing
        // left to gain.
        if (!verify && medianShift < 1.5) break;
    }
    if (verify) return out.agreement >= kMinAgreement;
    // Following from frame to frame, the ball cannot turn or move far: a pose that jumped is registration
    // latching onto something else (the ball's last sliver leaving the frame).
    const cv::Matx33d turn = out.pose.rotation * guess.rotation.t();
    const double turnCos = std::clamp((turn(0, 0) + turn(1, 1) + turn(2, 2) - 1) / 2, -1.0, 1.0);
    return turnCos >= std::cos(kMaxTurnDegrees * 3.14159265 / 180) &&
           cv::norm(out.pose.centre - guess.centre) <= globe.info.widthMetres;
}

bool SphereRegistration::Step(const cv::Mat& frame, const TrainedGlobe& globe, const cv::Matx33d& camera,
                              const SpherePose& guess, int flowLevels, bool measureAgreement, SphereStep& out,
                              double& medianShift) {
    SphereView view;
    view.camera = camera;
    view.rotation = guess.rotation;
    view.centre = guess.centre;
    view.radius = 0.5 * globe.info.widthMetres;
    const std::vector<cv::Point2f> outline = Silhouette(view);
    if (outline.size() < 3) return false;
    cv::Point2d centre;
    double radius = 0;
    if (!ProjectedDisc(view, centre, radius) || radius < 6) return false;
    const cv::Rect roi = cv::boundingRect(outline) & cv::Rect(0, 0, frame.cols, frame.rows);
    if (roi.width < 12 || roi.height < 12) return false;
    out.visibleShare = ShareOfDiscInside(outline, frame.size());
    // A sliver of the ball at the frame's edge holds too little of the print to fix its pose by.
    if (out.visibleShare * 3.14159265 * radius * radius < kMinVisibleArea) return false;

    const double scale = std::min(1.0, std::sqrt(kWorkArea / roi.area()));
    const cv::Size size(std::max(1, static_cast<int>(std::lround(roi.width * scale))),
                        std::max(1, static_cast<int>(std::lround(roi.height * scale))));
    const double sx = size.width / static_cast<double>(roi.width);
    if (scale < 1)
        cv::resize(frame(roi), work, size, 0, 0, cv::INTER_AREA);
    else
        work = frame(roi);

    const double workRadius = radius * sx;
    const GlobePictureLevel* level = &SharpestUnaliased(globe.levels, workRadius);
    SphereLookup(view, cv::Point2d(roi.x, roi.y), sx, size, level->size, kGlobePicturePad, map, &facing);
    cv::remap(level->padded, rendered, map, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
              cv::Scalar(0));
    // Off the ball the rendering shows the frame itself, so the flow near the rim sees the same edge.
    const cv::Mat off = facing <= 0;
    work.copyTo(rendered, off);
    inner = facing > kCornerFacing;
    if (cv::countNonZero(inner) < 200) return false;

    // Burnt-out glare holds no print to follow.
    cv::Mat burnt = work >= 250;
    cv::dilate(burnt, burnt, cv::Mat(), cv::Point(-1, -1), 3);
    inner.setTo(0, burnt);
    if (cv::countNonZero(inner) < 200) return false;
    const int box = std::max(7, static_cast<int>(workRadius / 5)) | 1;
    Detail(rendered, inner, box, renderedDetail);
    Detail(work, inner, box, workDetail);
    if (measureAgreement) out.agreement = Correlation(renderedDetail, workDetail, inner);

    const double spacing = std::max(4.0, std::min(size.width, size.height) / 14.0);
    cv::goodFeaturesToTrack(renderedDetail, corners, 110, 0.01, spacing, inner, 5);
    out.candidates = static_cast<int>(corners.size());
    if (out.candidates < kMinInliers) return false;

    cv::calcOpticalFlowPyrLK(
        renderedDetail, workDetail, corners, flowed, status, errors, cv::Size(kWindow, kWindow), flowLevels,
        cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03), 0, 1e-3);
    object.clear();
    image.clear();
    shifts.clear();
    const double r = view.radius;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (!status[i]) continue;
        const double x = roi.x + (corners[i].x + 0.5) / sx - 0.5, y = roi.y + (corners[i].y + 0.5) / sx - 0.5;
        cv::Vec3d point;
        if (!SurfaceUnderPixel(view, x, y, point)) continue;
        object.emplace_back(static_cast<float>(point[0] * r), static_cast<float>(point[1] * r),
                            static_cast<float>(point[2] * r));
        image.emplace_back(static_cast<float>(roi.x + (flowed[i].x + 0.5) / sx - 0.5),
                           static_cast<float>(roi.y + (flowed[i].y + 0.5) / sx - 0.5));
        shifts.push_back(static_cast<float>(cv::norm(flowed[i] - corners[i]) / sx));
    }
    if (static_cast<int>(object.size()) < kMinInliers) return false;

    cv::Vec3d rvec = RotationVector(guess.rotation), tvec = guess.centre;
    const double threshold = std::max(2.0, 1.2 / sx);
    inlierIndices.clear();
    if (!cv::solvePnPRansac(object, image, camera, cv::noArray(), rvec, tvec, true, 80,
                            static_cast<float>(threshold), 0.99, inlierIndices, cv::SOLVEPNP_ITERATIVE))
        return false;
    out.inliers = static_cast<int>(inlierIndices.size());
    if (out.inliers < kMinInliers || out.inliers * 10 < static_cast<int>(object.size()) * 4) return false;
    if (!std::isfinite(tvec[2]) || tvec[2] <= view.radius) return false;
    out.pose = PoseFromVectors(rvec, tvec);
    std::nth_element(shifts.begin(), shifts.begin() + static_cast<long>(shifts.size() / 2), shifts.end());
    // In frame pixels, but never below three quarters of a working pixel: the flow is no finer than that.
    medianShift = std::max(0.0, shifts[shifts.size() / 2] - std::max(0.0, 0.75 / sx - 1.5));
    return true;
}

}  // namespace globe::ar
