#pragma once
// Runs an ImageTracker on a worker thread. Frames come from a camera source (read on a capture thread)
// or are handed in by the caller; the worker always takes the newest frame and drops stale ones, so
// nothing ever waits for image work. The main thread calls TakeReports() once per frame to collect every
// status and status-detail report since the last call (each change exactly once, in order) and the
// latest poses.
#include "ar/CameraSource.h"
#include "ar/ImageTracker.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace globe::ar {

struct TrackerUpdate {
    std::vector<StatusReport> statusReports;
    std::vector<StatusReport> infoReports;
    std::vector<TargetResult> targets;  // state after the newest processed frame
    std::int64_t framesProcessed = 0;    // since Start
    std::int64_t framesDropped = 0;      // frames replaced before the worker got to them, since Start
    double milliseconds = 0;             // tracker time of the newest processed frame
    // The pinhole camera the newest processed frame's poses were computed with, and that frame's size.
    CameraIntrinsics intrinsics;
    int frameWidth = 0;
    int frameHeight = 0;
    // How long the source has given no frame (since Start, or since the pause ended, when it never did):
    // a camera unplugged, or one that opens but delivers nothing. 0 without a source, stopped or paused.
    double secondsWithoutFrames = 0;
};

// The options of the app's tracker. A scene shows its content while any one of its targets is tracked, so
// while one is, the targets not found are searched for on every tenth frame only (a third of a second at
// 30 frames a second) instead of every third: a followed print costs its tracking, not a search.
TrackerOptions AppTrackerOptions();

class TrackerRunner {
public:
    explicit TrackerRunner(std::shared_ptr<ImageTracker> tracker);
    ~TrackerRunner();  // stops
    TrackerRunner(const TrackerRunner&) = delete;
    TrackerRunner& operator=(const TrackerRunner&) = delete;

    // The tracker, for dataset changes, while the returned lock is held: the worker processes no frame
    // meanwhile (waiting at most for the frame in progress).
    struct LockedTracker {
        std::unique_lock<std::mutex> lock;
        ImageTracker& tracker;
        ImageTracker* operator->() const { return &tracker; }
    };
    LockedTracker Tracker();

    // Frames are read from this source while running; recordings and the demo start over at their end.
    // Refused (false) while running. A null source means frames come only from SubmitFrame.
    bool SetSource(std::unique_ptr<CameraSource> source);

    // False when already running or when the source cannot be opened.
    bool Start();
    // Waits for the frame in progress, then returns; without blocking stops (SetBlockingStop(false)) it
    // returns at once and the threads end by themselves after the frame in progress, whose results are
    // dropped. Reports not yet taken stay available.
    void Stop();
    // Whether Stop may wait for the threads (true on the desktop; false where the caller's thread must
    // never block, a browser's main thread).
    void SetBlockingStop(bool blocking);
    bool IsRunning() const;
    // While paused the capture thread reads no frames (the camera stays open, so resuming is at once)
    // and handed-in frames are ignored; the tracker keeps its tracks and reports. Holds across Start.
    void SetPaused(bool paused);
    bool IsPaused() const;

    // Hands in a frame (shared, not copied); replaces a frame still waiting. Ignored while stopped.
    void SubmitFrame(const Image& frame, double timeSeconds = -1);

    TrackerUpdate TakeReports();
    // The newest frame read from the source (empty without one): the AR scene's background.
    Image LatestCameraFrame() const;

    // The camera model for the frames from the next one on (the worker applies it between frames).
    void SetCameraIntrinsics(const CameraIntrinsics& intrinsics);

    // Passes the focus mode to the source. Without a source there is nothing to focus: true.
    bool SetFocusMode(FocusMode mode);

private:
    struct Impl;
    // Shared with the threads, which may outlive a non-blocking Stop and the runner itself.
    std::shared_ptr<Impl> impl;
};

}  // namespace globe::ar
