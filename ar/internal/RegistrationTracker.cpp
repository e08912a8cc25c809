#include "ar/internal/RegistrationTracker.h"

#include "ar/internal/QuadGeometry.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <cmath>

namespace globe::ar {
namespace {

// The coarsest reference level that keeps most of the frame's resolution along the target's longest side:
// the warp throws little detail away and the flow works on as few pixels as possible.
const ReferenceLevel& ChooseLevel(const TrainedTarget& target, const cv::Matx33d& guess) {
    const Quad quad = ProjectQuad(guess, target.outline);
    double framePerReference = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const double seen = cv::norm(quad[(i + 1) % 4] - quad[i]);
        const double own = cv::norm(target.outline[(i + 1) % 4] - target.outline[i]);
        framePerReference = std::max(framePerReference, seen / own);
    }
    const ReferenceLevel* chosen = &target.levels.front();
    for (const ReferenceLevel& level : target.levels)
        if (level.scale >= 0.6 * framePerReference) chosen = &level;
    return *chosen;
}

cv::Vec2d Apply(const cv::Matx33d& h, cv::Point2f p) {
    const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1.0);
    return {q[0] / q[2], q[1] / q[2]};
}

}  // namespace

bool RegistrationTracker::Track(const cv::Mat& frame, const TrainedTarget& target, const cv::Matx33d& guess,
                                TrackStep& out, double blurPixels) {
    if (frame.empty() || target.levels.empty()) return false;
    cv::Matx33d current = guess;
    // A second pass starts from a much better warp when the first still saw a large motion; its flow is then
    // small and sub-pixel accurate.
    for (int pass = 0; pass < 2; ++pass) {
        double medianShift = 0;
        if (!Step(frame, target, ChooseLevel(target, current), current, pass == 0 ? kFlowLevels : 1, blurPixels,
                  out, medianShift))
            return false;
        current = out.homography;
        if (medianShift < 2.5) break;
    }
    return true;
}

bool RegistrationTracker::Step(const cv::Mat& frame, const TrainedTarget& target, const ReferenceLevel& level,
                               const cv::Matx33d& guess, int flowLevels, double blurPixels, TrackStep& out,
                               double& medianShift) {
    const Quad quad = ProjectQuad(guess, target.outline);
    if (!IsPlausibleQuad(quad, frame.size(), 100.0)) return false;
    out.visibleShare = ShareInside(quad, frame.size());

    // Level pixels are reference pixels times level.scale.
    const cv::Matx33d toLevel(1.0 / level.scale, 0, 0, 0, 1.0 / level.scale, 0, 0, 0, 1);
    const cv::Matx33d levelToFrame = guess * toLevel;
    cv::warpPerspective(frame, warped, levelToFrame, level.image.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_CONSTANT, cv::Scalar(0));

    const float margin = 4;
    const float maxX = static_cast<float>(frame.cols) - 1 - margin, maxY = static_cast<float>(frame.rows) - 1 - margin;
    levelPoints.clear();
    for (const cv::Point2f& p : level.corners) {
        const cv::Vec2d q = Apply(levelToFrame, p);
        if (q[0] >= margin && q[1] >= margin && q[0] <= maxX && q[1] <= maxY) levelPoints.push_back(p);
    }
    out.candidates = static_cast<int>(levelPoints.size());
    if (out.candidates < kMinInliers) return false;

    // Light in the frame differs from the reference; match brightness and contrast on the visible corners'
    // neighbourhoods so the flow's intensity constancy holds. Pixels the camera clipped say nothing of the
    // light: it is measured on the others, and where many are clipped the reference is brought into the
    // frame's light and clipped as the camera did, instead of stretching the clipped frame.
    // Sums of the frame's (w) and the reference's (r) samples, all of them and those the camera did not clip.
    struct Moments {
        double sw = 0, sww = 0, sr = 0, srr = 0;
        int n = 0;
        void Add(double w, double r) {
            sw += w;
            sww += w * w;
            sr += r;
            srr += r * r;
            ++n;
        }
        // gain and offset taking frame to reference light
        void Fit(double& gain, double& offset) const {
            if (n == 0) return;
            const double mw = sw / n, mr = sr / n;
            const double vw = std::max(1.0, sww / n - mw * mw), vr = std::max(1.0, srr / n - mr * mr);
            gain = std::sqrt(vr / vw);
            offset = mr - gain * mw;
        }
    } all, unclipped;
    for (const cv::Point2f& p : levelPoints) {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        for (int dy = -3; dy <= 3; dy += 3)
            for (int dx = -3; dx <= 3; dx += 3) {
                const double w = warped.at<unsigned char>(y + dy, x + dx);
                const double r = level.image.at<unsigned char>(y + dy, x + dx);
                all.Add(w, r);
                if (w < kClippedLevel) unclipped.Add(w, r);
            }
    }
    double gain = 1, offset = 0;
    const bool clipping = (all.n - unclipped.n) * 10 > all.n && unclipped.n * 4 > all.n;
    (clipping ? unclipped : all).Fit(gain, offset);
    if (!clipping && (std::abs(gain - 1.0) > 0.08 || std::abs(offset) > 6.0))
        warped.convertTo(warped, -1, gain, offset);

    const std::vector<cv::Mat>* pyramid = &level.flowPyramid;
    if (blurPixels > 0 || clipping) {
        const cv::Mat* source = &level.image;
        if (clipping) {
            level.image.convertTo(adjusted, -1, 1.0 / gain, -offset / gain);
            source = &adjusted;
        }
        if (blurPixels > 0) {
            const double seen = std::max(1.0, static_cast<double>(cv::norm(quad[1] - quad[0])));
            const double own = level.scale * cv::norm(target.outline[1] - target.outline[0]);
            cv::GaussianBlur(*source, adjusted, cv::Size(), blurPixels * own / seen);
        }
        cv::buildOpticalFlowPyramid(adjusted, adjustedPyramid, cv::Size(kFlowWindow, kFlowWindow), flowLevels);
        pyramid = &adjustedPyramid;
    }
    flowed.clear();
    cv::calcOpticalFlowPyrLK(*pyramid, warped, levelPoints, flowed, status, errors,
                             cv::Size(kTrackWindow, kTrackWindow), flowLevels,
                             cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.02), 0, 1e-3);

    referencePoints.clear();
    framePoints.clear();
    shifts.clear();
    for (std::size_t i = 0; i < levelPoints.size(); ++i) {
        if (!status[i] || errors[i] > 40.0f) continue;
        const cv::Point2f& p = levelPoints[i];
        referencePoints.emplace_back(p.x / level.scale, p.y / level.scale);
        const cv::Vec2d q = Apply(levelToFrame, flowed[i]);
        framePoints.emplace_back(static_cast<float>(q[0]), static_cast<float>(q[1]));
        shifts.push_back(static_cast<float>(cv::norm(flowed[i] - p)));
    }
    if (static_cast<int>(referencePoints.size()) < kMinInliers) return false;
    const cv::Mat h = cv::findHomography(referencePoints, framePoints, cv::USAC_MAGSAC, 2.0, mask, 1000, 0.995);
    if (h.empty()) return false;
    out.homography = cv::Matx33d(h);
    out.inliers = cv::countNonZero(mask);
    std::nth_element(shifts.begin(), shifts.begin() + static_cast<long>(shifts.size() / 2), shifts.end());
    medianShift = shifts[shifts.size() / 2] / level.scale;
    // Up to about half of the target may be hidden; its visible part still carries the registration.
    if (out.inliers < kMinInliers || out.inliers * 10 < out.candidates * 2) return false;
    return IsPlausibleQuad(ProjectQuad(out.homography, target.outline), frame.size(), 100.0);
}

}  // namespace globe::ar
