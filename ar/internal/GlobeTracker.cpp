#include "ar/internal/GlobeTracker.h"

#include "ar/internal/ImageConvert.h"
#include "ar/internal/SphereGeometry.h"
#include "ar/internal/StatusRules.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace globe::ar {
namespace {

// The search looks at the frame at half its resolution on two frames out of three, which finds every ball
// but the farthest at a quarter of the cost, and at full resolution on the third, with pyramid levels up
// to a ball larger than the frame.
constexpr int kFineSearchEvery = 3;
// A ball last seen smaller than this (radius, pixels) in the last second is searched for at full
// resolution on every frame: half resolution would not find it.
constexpr double kFineRadius = 110;
constexpr int kFineFramesAfterLoss = 30;
constexpr int kFineLevels = 8;
constexpr int kCoarseLevels = 6;
// A lost ball stays EXTENDED_TRACKED while the part of the frame where it was last seen still looks as it
// did then: its coarse picture correlating at least this well.
constexpr int kThumbnail = 16;
constexpr double kMinStillSeenCorrelation = 0.6;

// The part of the frame a ball at this pose covers, with room for the registration's corrections.
cv::Rect Around(const SpherePose& pose, const TrainedGlobe& globe, const cv::Matx33d& camera,
                cv::Size frame) {
    SphereView view;
    view.camera = camera;
    view.rotation = pose.rotation;
    view.centre = pose.centre;
    view.radius = 0.5 * globe.info.widthMetres;
    const std::vector<cv::Point2f> outline = Silhouette(view);
    if (outline.empty()) return {0, 0, frame.width, frame.height};
    const cv::Rect box = cv::boundingRect(outline);
    const int mx = box.width / 4 + 8, my = box.height / 4 + 8;
    return cv::Rect(box.x - mx, box.y - my, box.width + 2 * mx, box.height + 2 * my) &
           cv::Rect(0, 0, frame.width, frame.height);
}

// The mean brightness (luma) of a grey or colour frame: the print channel is lifted and no measure of light.
double Brightness(const cv::Mat& frame) {
    const cv::Scalar m = cv::mean(frame);
    if (frame.channels() < 3) return m[0];
    return 0.114 * m[0] + 0.587 * m[1] + 0.299 * m[2];
}

// A coarse picture of a part of the frame, for telling whether the same thing is still there.
void Thumbnail(const cv::Mat& gray, const cv::Rect& box, cv::Mat& out) {
    cv::resize(gray(box), out, cv::Size(kThumbnail, kThumbnail), 0, 0, cv::INTER_AREA);
    out.convertTo(out, CV_32F);
}

// Carries the last motion forward: the same turn and the same shift again.
SpherePose Predict(const SpherePose& previous, const SpherePose& current) {
    SpherePose next;
    const cv::Matx33d turn = current.rotation * previous.rotation.t();
    next.rotation = turn * current.rotation;
    next.centre = current.centre + (current.centre - previous.centre);
    return next;
}

Pose ToPose(const SpherePose& p) {
    Pose pose;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            pose.rotation[static_cast<std::size_t>(i * 3 + j)] = static_cast<float>(p.rotation(i, j));
        pose.translation[static_cast<std::size_t>(i)] = static_cast<float>(p.centre[i]);
    }
    return pose;
}

}  // namespace

GlobeTracker::GlobeTracker(int maxFeatures, int extended)
    : extendedFrames(extended),
      extractor(maxFeatures, 8, 6, kFineLevels),
      coarseExtractor(maxFeatures / 2, 8, 6, kCoarseLevels) {}

void GlobeTracker::SetTargets(std::vector<std::shared_ptr<const TrainedGlobe>> globes) {
    slots.clear();
    for (auto& g : globes) {
        Slot slot;
        slot.globe = std::move(g);
        slots.push_back(std::move(slot));
    }
}

void GlobeTracker::Reset() {
    for (Slot& slot : slots) {
        Slot fresh;
        fresh.globe = slot.globe;
        slot = std::move(fresh);
    }
}

void GlobeTracker::Process(const Image& frame, const CameraIntrinsics& intrinsics, int firstIndex,
                           std::vector<TargetResult>& results) {
    const cv::Mat colour = WrapImage(frame);
    if (colour.empty()) return;
    const cv::Matx33d camera(intrinsics.fx, 0, intrinsics.cx, 0, intrinsics.fy, intrinsics.cy, 0, 0, 1);
    // The print channel is worked out only round the balls being followed, and over the whole frame once a
    // search needs it.
    cv::Rect region;
    for (const Slot& slot : slots)
        if (slot.tracking) {
            region |= Around(slot.pose, *slot.globe, camera, colour.size());
            if (slot.haveMotion)
                region |= Around(Predict(slot.previousPose, slot.pose), *slot.globe, camera, colour.size());
        }
    gray.create(colour.size(), CV_8U);
    if (!region.empty()) PrintChannel(colour(region)).copyTo(gray(region));
    bool whole = false;
    int frameFeatures = -1;
    bool searched = false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        SphereStep step;
        bool found = false, detected = false;
        if (slot.tracking) {
            const SpherePose guess = slot.haveMotion ? Predict(slot.previousPose, slot.pose) : slot.pose;
            found = registration.Track(gray, *slot.globe, camera, guess, false, step);
            // A wrong prediction (the ball stopped or was turned the other way) must not lose a ball that the
            // plain last pose still finds.
            if (!found && slot.haveMotion)
                found = registration.Track(gray, *slot.globe, camera, slot.pose, false, step);
        }
        double frameMean = 0;
        if (!found) {
            searched = true;
            if (!whole) PrintChannel(colour).copyTo(gray);
            whole = true;
            frameMean = Brightness(colour);
            if (frameFeatures < 0) {
                if (searchFrames % kFineSearchEvery == 0 || SmallBallLost()) {
                    extractor.Extract(gray, keypoints, descriptors);
                    fineFeatures = static_cast<int>(keypoints.size());
                } else {
                    cv::resize(gray, half, cv::Size(gray.cols / 2, gray.rows / 2), 0, 0, cv::INTER_AREA);
                    coarseExtractor.Extract(half, keypoints, descriptors);
                    for (cv::KeyPoint& k : keypoints)
                        k.pt = (k.pt + cv::Point2f(0.5f, 0.5f)) * 2 - cv::Point2f(0.5f, 0.5f);
                }
                // The status detail's rule counts the full-resolution features: the last full frame's.
                frameFeatures = fineFeatures;
            }
            found = detected = Search(gray, *slot.globe, camera, keypoints, descriptors, step);
        }
        results.push_back(Finish(slot, firstIndex + static_cast<int>(i), found, detected, step, camera,
                                 frameMean, frameFeatures, gray));
    }
    if (searched) ++searchFrames;
}

bool GlobeTracker::SmallBallLost() const {
    for (const Slot& slot : slots)
        if (slot.lastRadius > 0 && slot.lastRadius < kFineRadius &&
            slot.framesSinceSeen < kFineFramesAfterLoss)
            return true;
    return false;
}

bool GlobeTracker::StillSeen(const Slot& slot, const cv::Mat& gray) {
    if (slot.lastBox.empty() || slot.lastLook.empty()) return false;
    if ((slot.lastBox & cv::Rect(0, 0, gray.cols, gray.rows)) != slot.lastBox) return false;
    Thumbnail(gray, slot.lastBox, look);
    cv::Scalar ma, sa, mb, sb;
    cv::meanStdDev(look, ma, sa);
    cv::meanStdDev(slot.lastLook, mb, sb);
    if (sa[0] < 1 || sb[0] < 1) return false;
    const double correlation =
        (look - ma[0]).dot(slot.lastLook - mb[0]) / (kThumbnail * kThumbnail * sa[0] * sb[0]);
    return correlation >= kMinStillSeenCorrelation;
}

bool GlobeTracker::Search(const cv::Mat& gray, const TrainedGlobe& globe, const cv::Matx33d& camera,
                          const std::vector<cv::KeyPoint>& points, const cv::Mat& features,
                          SphereStep& step) {
    SphereDetection detection;
    return detector.Detect(points, features, globe, camera, gray.size(), detection) &&
           registration.Track(gray, globe, camera, detection.pose, true, step);
}

TargetResult GlobeTracker::Finish(Slot& slot, int index, bool found, bool detected, const SphereStep& step,
                                  const cv::Matx33d& camera, double frameMean, int frameFeatures,
                                  const cv::Mat& gray) {
    const cv::Size frame = gray.size();
    TargetResult out;
    out.index = index;
    out.name = slot.globe->info.name;
    out.detected = detected;
    out.globe = true;
    if (found) {
        const bool continuing = slot.tracking && !detected;
        slot.previousPose = slot.pose;
        slot.haveMotion = continuing;
        slot.pose = step.pose;
        slot.tracking = true;
        SphereView view;
        view.camera = camera;
        view.rotation = step.pose.rotation;
        view.centre = step.pose.centre;
        view.radius = 0.5 * slot.globe->info.widthMetres;
        cv::Point2d centre;
        double radius = 0;
        ProjectedDisc(view, centre, radius);
        const double motion = slot.haveLast && continuing ? cv::norm(centre - slot.lastCentre) : 0;
        const Pose pose = ToPose(step.pose);
        slot.lastPose = pose;
        slot.lastCentre = centre;
        slot.lastMotion = motion;
        slot.haveLast = true;
        slot.framesSinceSeen = 0;
        slot.lastRadius = radius;
        slot.lastBox = cv::boundingRect(Silhouette(view)) & cv::Rect(0, 0, frame.width, frame.height);
        if (!slot.lastBox.empty()) Thumbnail(gray, slot.lastBox, slot.lastLook);

        out.status = SeenStatus(step.inliers, step.visibleShare, detected);
        out.pose = pose;
        out.inliers = step.inliers;
        out.info = SeenInfo(pose.Distance(), step.visibleShare, motion, frame.width, 2 * radius);
    } else {
        slot.tracking = false;
        slot.haveMotion = false;
        ++slot.framesSinceSeen;
        // Once the ball no longer looks as it did, nothing carries its last pose: it is dropped for good.
        if (slot.haveLast && (slot.framesSinceSeen > extendedFrames || !StillSeen(slot, gray)))
            slot.haveLast = false;
        const bool extended = slot.haveLast;
        out.status = extended ? TargetStatus::EXTENDED_TRACKED : TargetStatus::NO_POSE;
        if (extended) out.pose = slot.lastPose;
        out.info = LostInfo(frameMean, frameFeatures, extended, slot.lastMotion, frame.width);
    }
    return out;
}

}  // namespace globe::ar
