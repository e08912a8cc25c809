/*
 * Geometry of four-corner outlines in the image, for judging whether a homography puts a target
 * somewhere believable. Corners run in order round the outline, so side i joins corner i to corner
 * (i + 1) % 4. The functions keep no state; the plausibility test and the affine residual build on
 * the area and longest-side helpers.
 */
#include "ar/internal/QuadGeometry.h"

#include <algorithm>
#include <cmath>

namespace globe::ar {

Quad ProjectQuad(const cv::Matx33d& h, const Quad& outline) {
    Quad out;
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Vec3d p = h * cv::Vec3d(outline[i].x, outline[i].y, 1.0);
        // A corner mapped to infinity gets a tiny divisor instead of zero, which throws it far
        // outside the 1e5 limit of IsPlausibleQuad.
        const double w = std::abs(p[2]) < 1e-12 ? 1e-12 : p[2];
        out[i] = cv::Point2f(static_cast<float>(p[0] / w), static_cast<float>(p[1] / w));
    }
    return out;
}

// Shoelace formula, signed: clockwise with y down is positive. The corners (0,0), (2,0), (2,1),
// (0,1) give 0.5 * (0 + 2 + 2 + 0) = 2.
double QuadArea(const Quad& q) {
    double sum = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Point2f& a = q[i];
        const cv::Point2f& b = q[(i + 1) % 4];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return 0.5 * sum;
}

double LongestSide(const Quad& q) {
    double longest = 0;
    for (std::size_t i = 0; i < 4; ++i) longest = std::max(longest, cv::norm(q[(i + 1) % 4] - q[i]));
    return longest;
}

double Proportion(const Quad& quad) {
    const double across = cv::norm(quad[1] - quad[0]) + cv::norm(quad[3] - quad[2]);
    const double down = cv::norm(quad[2] - quad[1]) + cv::norm(quad[0] - quad[3]);
    return down > 0 ? across / down : 0;
}

// Tests the centres of a 12 by 12 grid of cells, so the result moves in steps of 1/144.
double ShareInside(const Quad& q, cv::Size frame) {
    constexpr int kSteps = 12;
    int inside = 0;
    for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < kSteps; ++j) {
            // Bilinear sampling of the quad; good enough for the perspective of a hand-held view.
            const float u = (i + 0.5f) / kSteps, v = (j + 0.5f) / kSteps;
            const cv::Point2f top = q[0] + (q[1] - q[0]) * u;
            const cv::Point2f bottom = q[3] + (q[2] - q[3]) * u;
            const cv::Point2f p = top + (bottom - top) * v;
            if (p.x >= 0 && p.y >= 0 && p.x < frame.width && p.y < frame.height) ++inside;
        }
    return static_cast<double>(inside) / (kSteps * kSteps);
}

bool IsPlausibleQuad(const Quad& q, cv::Size frame, double minArea) {
    for (const cv::Point2f& p : q)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > 1e5f || std::abs(p.y) > 1e5f) return false;
    // Image coordinates have y down, so a picture seen from the front runs clockwise: positive cross products.
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Point2f a = q[(i + 1) % 4] - q[i];
        const cv::Point2f b = q[(i + 2) % 4] - q[(i + 1) % 4];
        if (a.x * b.y - a.y * b.x <= 0) return false;
    }
    const double area = QuadArea(q);
    if (area < minArea || area > 16.0 * frame.area()) return false;
    double shortest = 1e30;
    for (std::size_t i = 0; i < 4; ++i) shortest = std::min(shortest, cv::norm(q[(i + 1) % 4] - q[i]));
    // With a longest side of 120 pixels the shortest must have at least 10.
    return shortest * 12.0 >= LongestSide(q);
}

// Each corner gives two equations, x in the even row and y in the odd one. Eight equations for six
// affine unknowns leave a residual unless the match is exactly affine.
double AffineResidual(const Quad& from, const Quad& to) {
    cv::Mat a(8, 6, CV_64F, cv::Scalar(0)), b(8, 1, CV_64F), x;
    for (int i = 0; i < 4; ++i) {
        const cv::Point2f& p = from[static_cast<std::size_t>(i)];
        const cv::Point2f& q = to[static_cast<std::size_t>(i)];
        a.at<double>(2 * i, 0) = a.at<double>(2 * i + 1, 3) = p.x;
        a.at<double>(2 * i, 1) = a.at<double>(2 * i + 1, 4) = p.y;
        a.at<double>(2 * i, 2) = a.at<double>(2 * i + 1, 5) = 1;
        b.at<double>(2 * i) = q.x;
        b.at<double>(2 * i + 1) = q.y;
    }
    if (!cv::solve(a, b, x, cv::DECOMP_SVD)) return 1e9;
    const cv::Mat r = a * x - b;
    double worst = 0;
    for (int i = 0; i < 4; ++i) worst = std::max(worst, std::hypot(r.at<double>(2 * i), r.at<double>(2 * i + 1)));
    // The floor of one pixel keeps a collapsed outline from dividing by zero.
    return worst / std::max(1.0, LongestSide(to));
}

}  // namespace globe::ar
