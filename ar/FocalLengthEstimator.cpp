#include "ar/FocalLengthEstimator.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace globe::ar {
namespace {

// Solves the view's two equations for w = 1 / f^2 in the least-squares sense; NaN when they say nothing.
double ViewW(double a1, double b1, double a2, double b2) {
    const double aa = a1 * a1 + a2 * a2;
    if (aa < 1e-12) return NAN;
    return -(a1 * b1 + a2 * b2) / aa;
}

}  // namespace

FocalLengthEstimator::FocalLengthEstimator(int frameWidth, int frameHeight)
    : width(std::max(1, frameWidth)), height(std::max(1, frameHeight)) {}

bool FocalLengthEstimator::AddView(const Corners& corners, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return false;
    // Frame coordinates centred on the principal point, in frame widths, for a well-conditioned system.
    const double s = 1.0 / width, cx = 0.5 * (width - 1), cy = 0.5 * (height - 1);
    const float w = static_cast<float>(pictureWidth), h = static_cast<float>(pictureHeight);
    const cv::Point2f from[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    cv::Point2f to[4];
    for (std::size_t i = 0; i < 4; ++i)
        to[i] = {static_cast<float>((corners[i].x - cx) * s), static_cast<float>((corners[i].y - cy) * s)};
    const cv::Mat m = cv::getPerspectiveTransform(from, to);
    if (m.empty()) return false;
    // Columns of the homography, scaled so the picture spans about one unit.
    const double k = std::max(w, h);
    const double h11 = m.at<double>(0, 0) * k, h21 = m.at<double>(1, 0) * k, h31 = m.at<double>(2, 0) * k;
    const double h12 = m.at<double>(0, 1) * k, h22 = m.at<double>(1, 1) * k, h32 = m.at<double>(2, 1) * k;
    const double n = std::sqrt(h11 * h11 + h21 * h21 + h12 * h12 + h22 * h22);
    if (!(n > 1e-12)) return false;
    View v{(h11 * h12 + h21 * h22) / (n * n), h31 * h32 / (n * n), (h11 * h11 + h21 * h21 - h12 * h12 - h22 * h22) / (n * n),
           (h31 * h31 - h32 * h32) / (n * n)};
    // A view seen square on leaves the perspective terms near zero: it cannot tell focal lengths apart.
    const double perspective = std::sqrt(h31 * h31 + h32 * h32) / n;
    if (perspective < 0.2) return false;
    const double wv = ViewW(v.a1, v.b1, v.a2, v.b2);
    if (!(wv > 0)) return false;
    views.push_back(v);
    return true;
}

bool FocalLengthEstimator::Estimate(float& focal, int minViews) const {
    if (Views() < std::max(1, minViews)) return false;
    std::vector<double> each;
    for (const View& v : views) each.push_back(1.0 / std::sqrt(ViewW(v.a1, v.b1, v.a2, v.b2)));
    std::vector<double> sorted = each;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const double median = sorted[sorted.size() / 2];
    // Least squares over the views that agree with the median within 10 %.
    double sab = 0, saa = 0;
    int agreeing = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (std::abs(each[i] - median) > 0.1 * median) continue;
        const View& v = views[i];
        sab += v.a1 * v.b1 + v.a2 * v.b2;
        saa += v.a1 * v.a1 + v.a2 * v.a2;
        ++agreeing;
    }
    if (agreeing < std::max(1, minViews) || saa <= 0 || -sab / saa <= 0) return false;
    focal = static_cast<float>(width / std::sqrt(-sab / saa));
    return std::isfinite(focal);
}

CameraIntrinsics FocalLengthEstimator::Intrinsics(int minViews) const {
    CameraIntrinsics k;
    float f = 0;
    if (!Estimate(f, minViews)) return k;
    k.fx = k.fy = f;
    k.cx = 0.5f * static_cast<float>(width - 1);
    k.cy = 0.5f * static_cast<float>(height - 1);
    return k;
}

}  // namespace globe::ar
