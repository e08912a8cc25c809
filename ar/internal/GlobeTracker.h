#pragma once
// The globe targets of the image tracker: each one searched for while lost (features, PnP, verification
// against the picture) and followed by registration while found, with the statuses and status details of a
// planar target. The image tracker owns one and reports its targets after its planar ones.
#include "ar/ImageTracker.h"
#include "ar/internal/FeatureExtractor.h"
#include "ar/internal/SphereDetector.h"
#include "ar/internal/SphereRegistration.h"
#include "ar/internal/TrainedGlobe.h"

#include <memory>
#include <vector>

namespace globe::ar {

class GlobeTracker {
public:
    explicit GlobeTracker(int maxFeatures = 700, int extendedFrames = 10);

    void SetTargets(std::vector<std::shared_ptr<const TrainedGlobe>> globes);
    int Count() const { return static_cast<int>(slots.size()); }
    const TrainedGlobe& Target(int index) const { return *slots[static_cast<std::size_t>(index)].globe; }
    // Forgets every track.
    void Reset();

    // One result per globe target, with index = firstIndex + its position.
    void Process(const Image& frame, const CameraIntrinsics& camera, int firstIndex,
                 std::vector<TargetResult>& results);

private:
    struct Slot {
        std::shared_ptr<const TrainedGlobe> globe;
        bool tracking = false;
        bool haveMotion = false;
        SpherePose pose, previousPose;
        int framesSinceSeen = 1 << 20;
        bool haveLast = false;
        Pose lastPose;
        cv::Point2d lastCentre;
        double lastMotion = 0;
        double lastRadius = 0;  // pixels
        cv::Rect lastBox;       // where the ball was last found, and its coarse picture there
        cv::Mat lastLook;
    };
    // Detection among these features, verified by registration.
    bool Search(const cv::Mat& gray, const TrainedGlobe& globe, const cv::Matx33d& camera,
                const std::vector<cv::KeyPoint>& points, const cv::Mat& features, SphereStep& step);
    TargetResult Finish(Slot& slot, int index, bool found, bool detected, const SphereStep& step,
                        const cv::Matx33d& camera, double frameMean, int frameFeatures, const cv::Mat& gray);
    // Whether the part of `gray` where the lost ball was last found still looks as it did then.
    bool StillSeen(const Slot& slot, const cv::Mat& gray);
    // Whether a ball that only a full-resolution search finds was lost a moment ago.
    bool SmallBallLost() const;

    int extendedFrames;
    long searchFrames = 0;
    int fineFeatures = -1;  // features of the last search at full resolution
    std::vector<Slot> slots;
    FeatureExtractor extractor, coarseExtractor;
    SphereDetector detector;
    SphereRegistration registration;
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat gray, descriptors, half, look;
};

}  // namespace globe::ar
