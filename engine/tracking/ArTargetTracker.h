#pragma once
// The real tracker: our image tracker (ar/) on a worker thread, reading a camera source. Its reports
// are taken once per frame without waiting for image work; the newest camera picture goes into
// TrackerManager::CameraTexture(). A camera's focal length is estimated from the tracked views of the
// first targets it sees and kept per camera (and mode) in the cache folder for the next start. A camera
// that gives no frame for three seconds counts as silent (CameraSilent) until it gives one again. What
// opening the camera sources needs is loaded in the background from the moment the tracker is made.
#include "ar/Image.h"
#include "ar/Pose.h"
#include "engine/tracking/TargetTracker.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace globe::ar {
class FocalLengthEstimator;
class TrackerRunner;
struct TrackerUpdate;
}

namespace globe {

class ArTargetTracker : public TargetTracker {
public:
    // `cameraSources` are camera source specs tried in order when tracking starts; none means frames
    // come only from SubmitFrame. Training caches go to `cacheFolder` (empty: beside each dataset).
    explicit ArTargetTracker(std::vector<std::string> cameraSources, std::string cacheFolder = {});
    ~ArTargetTracker() override;

    std::shared_ptr<DataSet> CreateDataSet() override;
    bool SetFocusMode(ar::FocusMode mode) override;

    // Hands in a camera frame (BGR, grey or BGRA) as a camera would; ignored while stopped. It also
    // becomes the camera picture.
    void SubmitFrame(const ar::Image& frame, double timeSeconds = -1);
    // Frames the tracker has worked on since tracking last started.
    long FramesProcessed() const { return framesProcessed; }
    // The camera model estimated from tracked views or read back from an earlier estimate; invalid until then.
    const ar::CameraIntrinsics& EstimatedCamera() const { return estimated; }
    // The description of the camera source in use ("" without one).
    const std::string& SourceDescription() const { return sourceDescription; }

protected:
    bool StartTracking() override;
    void StopTracking() override;
    bool Activate(DataSet& dataSet) override;
    void Deactivate(DataSet& dataSet) override;
    void Collect() override;
    void PauseTracking(bool paused) override;

private:
    bool OpenSource();
    void ShowPicture(const ar::Image& frame);
    std::string CameraFile() const;
    void LoadCamera();
    void EstimateCamera(const ar::TrackerUpdate& update);

    std::vector<std::string> cameraSources;
    std::string cacheFolder;
    std::unique_ptr<ar::TrackerRunner> runner;
    std::thread preparing;  // loads what the camera sources need while the scene that tracks is still coming
    bool sourceChosen = false;
    std::string sourceDescription;
    ar::Image submitted;
    const void* shownPicture = nullptr;  // the buffer of the picture last copied into the texture
    long framesProcessed = 0;
    std::unique_ptr<ar::FocalLengthEstimator> estimator;
    bool cameraKnown = false;
    ar::CameraIntrinsics estimated;
    long estimatorUpdates = 0;
    bool catchUp = false;  // the camera gave frames again: deliver the tracker's state as it is
};

}  // namespace globe
