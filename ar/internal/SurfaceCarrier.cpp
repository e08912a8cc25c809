#include "ar/internal/SurfaceCarrier.h"

#include "ar/internal/TrainedTarget.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>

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
                      double blurPixels) {
    cells = 0;
    if (frame.empty() || target.levels.empty()) return 0;
    // A coarse level is enough to tell the print from a hand or a bare table, and cheap.
    const ReferenceLevel* chosen = &target.levels.front();
    for (const ReferenceLevel& l : target.levels)
        if (std::max(l.image.cols, l.image.rows) >= 120) chosen = &l;
    const ReferenceLevel& level = *chosen;
    const cv::Matx33d toLevel(1.0 / level.scale, 0, 0, 0, 1.0 / level.scale, 0, 0, 0, 1);
    const cv::Matx33d levelToFrame = homography * toLevel;
    cv::Mat warped, inside, blurred;
    cv::warpPerspective(frame, warped, levelToFrame, level.image.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_CONSTANT, cv::Scalar(0));
    cv::warpPerspective(cv::Mat(frame.size(), CV_8U, cv::Scalar(255)), inside, levelToFrame, level.image.size(),
                        cv::INTER_NEAREST | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, cv::Scalar(0));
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
    const int cell = 8;
    int matching = 0;
    for (int y = 0; y + cell <= level.image.rows; y += cell)
        for (int x = 0; x + cell <= level.image.cols; x += cell) {
            const cv::Rect r(x, y, cell, cell);
            if (cv::countNonZero(inside(r)) < cell * cell) continue;
            cv::Scalar mr, sr, mw, sw;
            cv::meanStdDev(level.image(r), mr, sr);
            if (sr[0] < 8) continue;  // plain cells say nothing
            ++cells;
            if (reference != &level.image) cv::meanStdDev((*reference)(r), mr, sr);
            cv::meanStdDev(warped(r), mw, sw);
            if (sw[0] < 2 || sr[0] < 1) continue;
            cv::Mat a, b;
            (*reference)(r).convertTo(a, CV_32F, 1.0, -mr[0]);
            warped(r).convertTo(b, CV_32F, 1.0, -mw[0]);
            const double ncc = a.dot(b) / (sr[0] * sw[0] * cell * cell);
            if (ncc > 0.5) ++matching;
        }
    return cells > 0 ? static_cast<double>(matching) / cells : 0;
}

}  // namespace globe::ar
