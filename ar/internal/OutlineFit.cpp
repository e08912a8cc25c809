#include "ar/internal/OutlineFit.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace globe::ar {
namespace {

constexpr double kStep = 0.5;          // pixels between samples across a side
constexpr double kCornerMargin = 0.12;  // of a side's length, left out at both ends where the sides meet
constexpr double kInlierDistance = 1.0;
constexpr double kMinSupport = 0.55;   // share of a side's samples on its fitted line
constexpr double kMinEdge = 3.0;       // grey levels per pixel across the edge, median over the side

struct Line {
    cv::Point2d point, direction;
};

double Sample(const cv::Mat& image, double x, double y) {
    x = std::clamp(x, 0.0, image.cols - 1.001);
    y = std::clamp(y, 0.0, image.rows - 1.001);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const double fx = x - x0, fy = y - y0;
    const float* a = image.ptr<float>(y0) + x0;
    const float* b = image.ptr<float>(y0 + 1) + x0;
    return (1 - fy) * ((1 - fx) * a[0] + fx * a[1]) + fy * ((1 - fx) * b[0] + fx * b[1]);
}

// Least squares through the points, then again through those near the first line.
bool FitLine(const std::vector<cv::Point2d>& points, Line& line, int& supporting) {
    std::vector<cv::Point2f> use(points.begin(), points.end());
    for (int round = 0; round < 3; ++round) {
        if (use.size() < 4) return false;
        cv::Vec4f l;
        cv::fitLine(use, l, round == 0 ? cv::DIST_HUBER : cv::DIST_L2, 0, 0.01, 0.01);
        line = {{l[2], l[3]}, {l[0], l[1]}};
        const cv::Point2d normal(-line.direction.y, line.direction.x);
        use.clear();
        for (const cv::Point2d& p : points)
            if (std::abs((p - line.point).dot(normal)) < (round == 0 ? 2 * kInlierDistance : kInlierDistance))
                use.emplace_back(p);
    }
    supporting = static_cast<int>(use.size());
    return true;
}

bool Intersect(const Line& a, const Line& b, cv::Point2f& out) {
    const double det = a.direction.x * b.direction.y - a.direction.y * b.direction.x;
    if (std::abs(det) < 1e-6) return false;
    const cv::Point2d d = b.point - a.point;
    const double t = (d.x * b.direction.y - d.y * b.direction.x) / det;
    out = cv::Point2f(a.point + a.direction * t);
    return true;
}

}  // namespace

bool FitOutline(const cv::Mat& frame, const Quad& guess, double reach, Quad& fitted) {
    if (frame.empty() || reach <= 0) return false;
    const cv::Rect box = cv::boundingRect(std::vector<cv::Point2f>(guess.begin(), guess.end()));
    const int pad = static_cast<int>(std::ceil(reach)) + 4;
    const cv::Rect around = cv::Rect(box.x - pad, box.y - pad, box.width + 2 * pad, box.height + 2 * pad) &
                            cv::Rect(0, 0, frame.cols, frame.rows);
    if (around.width < 8 || around.height < 8) return false;
    cv::Mat smooth;
    frame(around).convertTo(smooth, CV_32F);
    cv::GaussianBlur(smooth, smooth, cv::Size(5, 5), 1.0);
    const cv::Point2d origin(around.x, around.y);

    const int across = static_cast<int>(std::floor(reach / kStep));
    std::vector<double> profile(static_cast<std::size_t>(2 * across + 3));
    std::array<Line, 4> lines;
    for (std::size_t side = 0; side < 4; ++side) {
        const cv::Point2d a(guess[side]), b(guess[(side + 1) % 4]);
        const double length = cv::norm(b - a);
        if (length < 8) return false;
        const cv::Point2d along = (b - a) / length;
        // The outline runs clockwise on screen, so its outside is to the left of each side.
        const cv::Point2d outward(along.y, -along.x);
        const int samples = std::clamp(static_cast<int>(length / 3), 8, 40);
        // Per sample, the steepest falling and rising edge going outward, as offsets across the side.
        std::vector<cv::Point2d> falling, rising;
        std::vector<double> fallingStrength, risingStrength;
        for (int k = 0; k < samples; ++k) {
            const double t = kCornerMargin + (1 - 2 * kCornerMargin) * (k + 0.5) / samples;
            const cv::Point2d base = a + (b - a) * t - origin;
            for (int j = 0; j < static_cast<int>(profile.size()); ++j) {
                const cv::Point2d p = base + outward * ((j - across - 1) * kStep);
                profile[static_cast<std::size_t>(j)] = Sample(smooth, p.x, p.y);
            }
            double low = 0, high = 0;
            int lowAt = -1, highAt = -1;
            for (int j = 1; j + 1 < static_cast<int>(profile.size()); ++j) {
                const double g = (profile[static_cast<std::size_t>(j + 1)] - profile[static_cast<std::size_t>(j - 1)]) /
                                 (2 * kStep);
                if (g < low) low = g, lowAt = j;
                if (g > high) high = g, highAt = j;
            }
            // The parabola through the differences around the steepest one puts the edge between samples.
            const auto place = [&](int j) {
                const auto d = [&](int i) {
                    return profile[static_cast<std::size_t>(std::clamp(i + 1, 0, static_cast<int>(profile.size()) - 1))] -
                           profile[static_cast<std::size_t>(std::clamp(i - 1, 0, static_cast<int>(profile.size()) - 1))];
                };
                const double l = d(j - 1), c = d(j), r = d(j + 1);
                const double denominator = l - 2 * c + r;
                const double shift = std::abs(denominator) > 1e-9 ? std::clamp(0.5 * (l - r) / denominator, -0.5, 0.5) : 0;
                return base + origin + outward * ((j + shift - across - 1) * kStep);
            };
            if (lowAt > 0) falling.push_back(place(lowAt)), fallingStrength.push_back(-low);
            if (highAt > 0) rising.push_back(place(highAt)), risingStrength.push_back(high);
        }
        // Paper brighter than its table falls going outward, darker paper rises: the side's stronger kind.
        const auto median = [](std::vector<double> v) {
            if (v.empty()) return 0.0;
            std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        const bool fall = median(fallingStrength) >= median(risingStrength);
        if (median(fall ? fallingStrength : risingStrength) < kMinEdge) return false;
        int supporting = 0;
        if (!FitLine(fall ? falling : rising, lines[side], supporting)) return false;
        if (supporting < kMinSupport * samples) return false;
    }
    for (std::size_t c = 0; c < 4; ++c) {
        if (!Intersect(lines[(c + 3) % 4], lines[c], fitted[c])) return false;
        if (cv::norm(fitted[c] - guess[c]) > 2 * reach) return false;
    }
    return true;
}

}  // namespace globe::ar
