#pragma once
// The image-target tracker: finds the targets of its active datasets in camera frames, follows them from
// frame to frame, and reports per target a status, a status detail, the picture's corners in the frame and
// the pose. Synchronous: one call per frame, on any one thread at a time (TrackerRunner puts it on a
// worker thread). Not safe for concurrent calls.
#include "ar/Dataset.h"
#include "ar/Image.h"
#include "ar/Pose.h"
#include "ar/TargetStatus.h"

#include <memory>
#include <string>
#include <vector>

namespace globe::ar {

struct TrackerOptions {
    int maxFeatures = 700;       // ORB features per frame while searching
    // At most this many frames a lost target stays EXTENDED_TRACKED, carried by the surface around it
    // while its own picture is still seen where the surface puts it.
    int extendedFrames = 60;
    // A lost globe keeps its last pose (EXTENDED_TRACKED) only while the part of the frame where it was last
    // found still looks as it did, and for at most this many frames: no surface around a ball carries it.
    int globeExtendedFrames = 10;
    bool smoothing = true;       // light One-Euro filtering of the corners
    bool motionPrediction = true;  // start tracking from the last frame's motion carried forward
    // Detection runs on at most this many not-yet-tracked targets per frame, in turns, so that a large
    // dataset cannot stall a frame; 0 means all of them.
    int detectionsPerFrame = 2;
    // While some target is tracked or carried, the others are searched for on every this many frames only.
    int searchEvery = 3;
};

struct TargetResult {
    int index = -1;  // position among the active targets
    std::string name;
    TargetStatus status = TargetStatus::NO_POSE;
    TargetStatusInfo info = TargetStatusInfo::NORMAL;
    Corners corners{};  // valid while the target is shown (IsShown(status))
    Pose pose;          // target to camera, valid while shown
    int inliers = 0;    // agreeing correspondences behind this frame's pose
    bool detected = false;  // the pose comes from detection this frame rather than tracking
    bool globe = false;     // a globe target: the pose is of its globe frame, and it has no corners
};

struct FrameResult {
    std::vector<TargetResult> targets;          // one per active target, in index order
    std::vector<StatusReport> statusReports;    // changes caused by this frame
    std::vector<StatusReport> infoReports;
    double milliseconds = 0;                    // time spent in ProcessFrame
};

class ImageTracker {
public:
    explicit ImageTracker(const TrackerOptions& options = {});
    ~ImageTracker();
    ImageTracker(const ImageTracker&) = delete;
    ImageTracker& operator=(const ImageTracker&) = delete;

    // Adds the dataset's targets after those already active. False for a null dataset or one that is
    // already active. Target names should be unique across active datasets; a duplicate is still tracked.
    bool ActivateDataset(std::shared_ptr<const Dataset> dataset);
    // False when the dataset is not active. Remaining targets keep their order; their indices close up.
    bool DeactivateDataset(const Dataset& dataset);
    void DeactivateAll();
    const std::vector<std::shared_ptr<const Dataset>>& ActiveDatasets() const;

    int TargetCount() const;
    // Empty info for an index out of range.
    ImageTargetInfo Target(int index) const;
    // -1 when no active target has this name.
    int FindTarget(const std::string& name) const;

    // Camera model of the frames. Without one (or with an invalid one) the tracker assumes a 60 degree
    // horizontal field of view for the frame size it sees. With lens distortion the frames are undistorted
    // before tracking, poses come from the undistorted corners, and the reported corners lie in the
    // frame as the camera gave it.
    void SetCameraIntrinsics(const CameraIntrinsics& intrinsics);
    CameraIntrinsics Intrinsics() const;

    // Processes one frame taken at `timeSeconds` (a negative time means 1/30 s after the previous frame).
    // An invalid picture changes nothing and returns a result without targets.
    const FrameResult& ProcessFrame(const Image& frame, double timeSeconds = -1);

    // Forgets every track and every reported state: the next frame reports each target afresh.
    void Reset();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace globe::ar
