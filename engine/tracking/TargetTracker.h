#pragma once
// The engine's image tracker: runs and stops image tracking, makes and switches on datasets, sets the
// camera's focus mode, and hands the tracker's findings to the scene once per frame: status and
// status-detail changes to the target components (ImageTargetBehaviour) of the same name, and, while a
// target is shown, the AR camera's pose relative to that target's object.
//
// Two implementations: ArTargetTracker (our tracker on a camera) and ScriptedTargetTracker (tests say
// what the tracker sees). TrackerManager holds the one of the running engine.
#include "ar/CameraSource.h"
#include "ar/Pose.h"
#include "ar/TargetStatus.h"
#include "engine/tracking/DataSet.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace globe {

class TargetTracker {
public:
    virtual ~TargetTracker() = default;
    TargetTracker(const TargetTracker&) = delete;
    TargetTracker& operator=(const TargetTracker&) = delete;

    // Runs image tracking. False (logged) when the camera cannot be opened; true when already running.
    bool Start();
    // Stops it. Every target that was shown is reported lost (NO_POSE) in the next frame, and a status
    // detail other than NORMAL goes back to NORMAL, so the scene never waits on a frozen target.
    void Stop();
    bool IsActive() const { return active; }
    // Pauses while nobody sees the camera picture: no frames are read, worked on or shown, and no
    // status changes: every target keeps its delivered status, so a pause raises no found or lost.
    // Resuming goes on at once, with the camera still open and the tracks as they were. Independent of
    // Start and Stop (a stop while paused still reports shown targets lost).
    void SetPaused(bool paused);
    bool IsPaused() const { return paused; }
    // True while tracking runs on a camera that has given no frame for a while: one unplugged, or one
    // that opens but delivers nothing. Shown targets are reported lost meanwhile.
    bool CameraSilent() const { return cameraSilent; }

    // A new, empty dataset of this tracker (load it, then activate it).
    virtual std::shared_ptr<DataSet> CreateDataSet() = 0;
    // Switches a loaded dataset on. False (logged) for null, a set not loaded, one made by another
    // tracker or one already active. While tracking runs it pauses for the change.
    bool ActivateDataSet(const std::shared_ptr<DataSet>& dataSet);
    // False when the set is not active.
    bool DeactivateDataSet(const DataSet& dataSet);
    const std::vector<std::shared_ptr<DataSet>>& ActiveDataSets() const { return activeSets; }

    // Normal (0), trigger-auto (1) or continuous-auto (2); false when the camera refuses the mode.
    virtual bool SetFocusMode(ar::FocusMode mode) = 0;

    // Engine use, once per frame before the updates: delivers what the tracker found since last time.
    void Poll();

    // What has been delivered for a target (NO_POSE / NORMAL for one never reported).
    ar::TargetStatus DeliveredStatus(const std::string& target) const;
    ar::TargetStatusInfo DeliveredStatusInfo(const std::string& target) const;

protected:
    TargetTracker() = default;

    virtual bool StartTracking() = 0;
    virtual void StopTracking() = 0;
    virtual bool Activate(DataSet& dataSet) = 0;
    virtual void Deactivate(DataSet& dataSet) = 0;
    // Collects what arrived since the last poll by calling the Deliver functions below. Not called
    // while paused.
    virtual void Collect() = 0;
    // Stops or resumes reading and working on frames, keeping the camera open.
    virtual void PauseTracking(bool) {}

    // Queues one change for the target components, handed over in this frame's poll. The previous value
    // is the one last queued for that target, whatever the caller saw; a report that changes nothing is
    // dropped, except a target's very first one, which tells listeners where it starts.
    void DeliverStatus(const std::string& target, ar::TargetStatus current);
    // Reports every shown target lost (NO_POSE) and every status detail back to NORMAL.
    void LoseShownTargets();
    void DeliverStatusInfo(const std::string& target, ar::TargetStatusInfo current);
    // Queues exactly the given report (tests script first reports and odd sequences this way).
    void DeliverReport(const ar::StatusReport& report, bool detail);
    // The newest pose of a target, used while its delivered status counts as shown; `globe` for a globe
    // target's pose (CameraPose::FromGlobePose).
    void SetPose(const std::string& target, const ar::Pose& pose, bool globe = false);
    // The camera the poses are computed with and the size of its picture: while a target drives the AR
    // camera, the AR camera's field of view follows it, so the scene lines up with the picture behind it.
    void SetPictureCamera(const ar::CameraIntrinsics& intrinsics, int width, int height);
    // Set by the implementation from what its camera delivers; cleared by Stop.
    bool cameraSilent = false;

private:
    struct Book {
        bool seenStatus = false;
        bool seenInfo = false;
        ar::TargetStatus status = ar::TargetStatus::NO_POSE;
        ar::TargetStatusInfo info = ar::TargetStatusInfo::NORMAL;
        bool hasPose = false;
        bool globe = false;
        ar::Pose pose;
    };
    struct Queued {
        ar::StatusReport report;
        bool detail = false;
    };
    void Raise(const Queued& q);
    void PlaceArCamera();

    std::map<std::string, Book> books;  // the state after everything queued so far
    std::vector<Queued> queue;
    std::vector<std::shared_ptr<DataSet>> activeSets;
    bool active = false;
    bool paused = false;
    ar::CameraIntrinsics pictureCamera;
    int pictureWidth = 0;
    int pictureHeight = 0;
};

}  // namespace globe
