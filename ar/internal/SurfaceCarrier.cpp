#include "ar/internal/SurfaceCarrier.h"

#include "ar/internal/TrainedTarget.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <cmath>

namespace globe::ar {

void SurfaceCarrier::Start(const cv::Mat& frame, const Quad& quad) {
    points.clear();
    if (frame.empty()) return;
    const cv::Rect box = cv::boundingRect(std::vector<cv::Point2f>(quad.begin(), quad.end()));
    // The surface within half a target around it moves with it when the print lies flat.
    const int mx = box.width / 2, my = box.height / 2;
    const cv::Rect around = cv::Rect(box.x - mx, box.y - my, box.width + 2 * mx, box.height + 2 * my) &
                            cv::Rect(0, 0, frame.cols, frame.rows);
    if (around.width < 16 || around.height < 16) return;
    std::vector<cv::Point2f> found;
    cv::goodFeaturesToTrack(frame(around), found, 120, 0.01, std::max(6.0, std::min(around.width, around.height) / 20.0));
    for (const cv::Point2f& p : found) points.emplace_back(p.x + static_cast<float>(around.x), p.y + static_cast<float>(around.y));
    if (static_cast<int>(points.size()) < kMinAgreeing) points.clear();
}

bool SurfaceCarrier::Follow(const cv::Mat& previous, const cv::Mat& frame, cv::Matx33d& motion) {
    if (points.empty() || previous.empty() || previous.size() != frame.size()) return false;
    cv::calcOpticalFlowPyrLK(previous, frame, points, next, status, errors, cv::Size(21, 21), 3,
                             cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03));
    std::vector<cv::Point2f> from, to;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (status[i] && next[i].x >= 0 && next[i].y >= 0 && next[i].x < frame.cols && next[i].y < frame.rows) {
            from.push_back(points[i]);
            to.push_back(next[i]);
        }
    points.clear();
    if (static_cast<int>(from.size()) < kMinAgreeing) return false;
    const cv::Mat h = cv::findHomography(from, to, cv::RANSAC, 2.5, mask, 500, 0.995);
    if (h.empty()) return false;
    const int agreeing = cv::countNonZero(mask);
    if (agreeing < kMinAgreeing || agreeing * 2 < static_cast<int>(from.size())) return false;
    for (std::size_t i = 0; i < to.size(); ++i)
        if (mask[i]) points.push_back(to[i]);
    motion = cv::Matx33d(h);
    return true;
}

double TargetEvidence(const cv::Mat& frame, const TrainedTarget& target, const cv::Matx33d& homography, int& cells,
                      double blurPixels, double* layout) {
    cells = 0;
    if (layout) *layout = 1;
    if (frame.empty() || target.levels.empty()) return 0;
    // A coarse level is enough to tell the print from a hand or a bare table, and cheap.
    const ReferenceLevel* chosen = &target.levels.front();
    for (const ReferenceLevel& l : target.levels)
        if (std::max(l.image.cols, l.image.rows) >= 120) chosen = &l;
    const ReferenceLevel& level = *chosen;
    const cv::Matx33d toLevel(1.0 / level.scale, 0, 0, 0, 1.0 / level.scale, 0, 0, 0, 1);
    const cv::Matx33d levelToFrame = homography * toLevel;
    cv::Mat warped, blurred;
    cv::warpPerspective(frame, warped, levelToFrame, level.image.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_CONSTANT, cv::Scalar(0));
    // A blurred view is compared with the reference blurred as much, measured in level pixels.
    const cv::Mat* reference = &level.image;
    if (blurPixels > 0) {
        const Quad quad = ProjectQuad(levelToFrame * cv::Matx33d(level.scale, 0, 0, 0, level.scale, 0, 0, 0, 1),
                                      target.outline);
        const double seen = std::max(1.0, static_cast<double>(cv::norm(quad[1] - quad[0])));
        const double own = level.scale * cv::norm(target.outline[1] - target.outline[0]);
        cv::GaussianBlur(level.image, blurred, cv::Size(), blurPixels * own / seen);
        reference = &blurred;
    }
    // A level pixel is sampled from the frame when its nearest frame pixel lies inside the frame. The frame's
    // preimage is convex, so a cell is wholly inside when its four corner pixels are.
    const auto sampled = [&](int x, int y) {
        const double w = levelToFrame(2, 0) * x + levelToFrame(2, 1) * y + levelToFrame(2, 2);
        if (w <= 0) return false;
        const double fx = (levelToFrame(0, 0) * x + levelToFrame(0, 1) * y + levelToFrame(0, 2)) / w;
        const double fy = (levelToFrame(1, 0) * x + levelToFrame(1, 1) * y + levelToFrame(1, 2)) / w;
        const int ix = cvRound(fx), iy = cvRound(fy);
        return ix >= 0 && iy >= 0 && ix < frame.cols && iy < frame.rows;
    };
    // Population mean and standard deviation of a cell, and the cross-correlation of two cells.
    constexpr int cell = 8, area = cell * cell;
    const auto stats = [&](const cv::Mat& m, int x, int y, double& mean, double& deviation) {
        int sum = 0, squares = 0;
        for (int dy = 0; dy < cell; ++dy) {
            const unsigned char* row = m.ptr<unsigned char>(y + dy) + x;
            for (int dx = 0; dx < cell; ++dx) {
                sum += row[dx];
                squares += row[dx] * row[dx];
            }
        }
        mean = static_cast<double>(sum) / area;
        deviation = std::sqrt(std::max(0.0, static_cast<double>(squares) / area - mean * mean));
    };
    int matching = 0, laid = 0;
    double sumR = 0, sumW = 0, sumRR = 0, sumWW = 0, sumRW = 0;
    for (int y = 0; y + cell <= level.image.rows; y += cell)
        for (int x = 0; x + cell <= level.image.cols; x += cell) {
            double mr = 0, sr = 0, mw = 0, sw = 0;
            stats(level.image, x, y, mr, sr);
            if (sr < 8 && !layout) continue;  // plain cells say nothing of the texture
            if (!sampled(x, y) || !sampled(x + cell - 1, y) || !sampled(x, y + cell - 1) ||
                !sampled(x + cell - 1, y + cell - 1))
                continue;
            if (layout) {
                double mean = 0, deviation = 0;
                stats(warped, x, y, mean, deviation);
                ++laid;
                sumR += mr, sumW += mean, sumRR += mr * mr, sumWW += mean * mean, sumRW += mr * mean;
                if (sr < 8) continue;
            }
            ++cells;
            if (reference != &level.image) stats(*reference, x, y, mr, sr);
            stats(warped, x, y, mw, sw);
            if (sw < 2 || sr < 1) continue;
            long products = 0;
            for (int dy = 0; dy < cell; ++dy) {
                const unsigned char* a = reference->ptr<unsigned char>(y + dy) + x;
                const unsigned char* b = warped.ptr<unsigned char>(y + dy) + x;
                for (int dx = 0; dx < cell; ++dx) products += a[dx] * b[dx];
            }
            const double ncc = (static_cast<double>(products) / area - mr * mw) / (sr * sw);
            if (ncc > 0.5) ++matching;
        }
    // The cells' means, plain ones included, correlated with the reference's: a smooth or symmetric picture
    // (a planet's disc) can match cell by cell when turned or slid, while its plain border then falls on
    // the table.
    if (layout && laid >= 16) {
        const double n = laid;
        const double vr = sumRR / n - (sumR / n) * (sumR / n), vw = sumWW / n - (sumW / n) * (sumW / n);
        if (vr > 25) *layout = vw > 1e-6 ? (sumRW / n - sumR / n * (sumW / n)) / std::sqrt(vr * vw) : 0;
    }
    return cells > 0 ? static_cast<double>(matching) / cells : 0;
}

}  // namespace globe::ar
