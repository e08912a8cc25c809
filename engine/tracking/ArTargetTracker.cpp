/*
 * Drives an image tracker through a TrackerRunner and hands its results to the TargetTracker base.
 * Starting opens the first camera source that works, or only starts the runner when frames are
 * submitted by hand. Collect then takes the waiting reports and delivers status changes first,
 * poses next, and the camera model and picture last. The camera model is read from the cache when
 * a source opens, or else estimated from tracked views and written there.
 */
#include "engine/tracking/ArTargetTracker.h"

#include "ar/CameraSource.h"
#include "ar/FocalLengthEstimator.h"
#include "ar/TrackerRunner.h"
#include "engine/core/Log.h"
#include "engine/tracking/CameraPicture.h"
#include "engine/tracking/TrackerManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <vector>

namespace globe {
namespace {

// Carries the trained data from Read to Activate and Deactivate; `trained` stays null until a load
// succeeds.
class ArDataSet : public DataSet {
public:
    explicit ArDataSet(std::string cache) : cacheFolder(std::move(cache)) {}
    std::shared_ptr<const ar::Dataset> trained;

protected:
    bool Read(const std::filesystem::path& file, std::vector<std::string>& names, std::string& error) override {
        ar::DatasetLoadOptions options;
        options.cacheFolder = cacheFolder;
        trained = ar::Dataset::Load(file.string(), &error, options);
        if (!trained) return false;
        for (int i = 0; i < trained->TargetCount(); ++i) names.push_back(trained->Target(i).name);
        return true;
    }

private:
    std::string cacheFolder;
};

}  // namespace

// Members are initialised in the order they are declared, so `cameraSources` is already filled
// when the runner and the preparing thread are made. The thread must be given the member, as
// `sources` has been moved from.
ArTargetTracker::ArTargetTracker(std::vector<std::string> sources, std::string cache)
    : cameraSources(std::move(sources)), cacheFolder(std::move(cache)),
      runner(std::make_unique<ar::TrackerRunner>(std::make_shared<ar::ImageTracker>(ar::AppTrackerOptions()))),
      preparing(ar::PrepareCameraSources(cameraSources)) {}

ArTargetTracker::~ArTargetTracker() {
    // Destroying a std::thread that is still joinable ends the program.
    if (preparing.joinable()) preparing.join();
}

// One file per camera and mode: "fx fy cx cy width height".
std::string ArTargetTracker::CameraFile() const {
    // An empty name tells LoadCamera and EstimateCamera that nothing is cached.
    if (cacheFolder.empty() || sourceDescription.empty()) return {};
    std::string name = sourceDescription;
    // "cam 0:hd" becomes "Camera-cam_0_hd.txt". The cast is needed because isalnum is undefined
    // for negative char values.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return (std::filesystem::path(cacheFolder) / ("Camera-" + name + ".txt")).string();
}

void ArTargetTracker::LoadCamera() {
    const std::string file = CameraFile();
    if (file.empty()) return;
    std::ifstream in(file);
    ar::CameraIntrinsics k;
    int width = 0, height = 0;
    // All six numbers must parse and the model must be valid; otherwise the camera stays unknown
    // and EstimateCamera goes to work.
    if (!(in >> k.fx >> k.fy >> k.cx >> k.cy >> width >> height) || !k.Valid()) return;
    runner->SetCameraIntrinsics(k);
    cameraKnown = true;
    estimated = k;
    Log::Info("the camera's focal length is {} px (estimated before, {})", k.fx, file);
}

void ArTargetTracker::EstimateCamera(const ar::TrackerUpdate& update) {
    constexpr int kEvery = 5;     // neighbouring frames add little
    constexpr int kViews = 20;    // tilted views that must agree
    // The counter moves only while the camera is unknown and the update has a frame size, so the
    // 5th, 10th and 15th such calls go on.
    if (cameraKnown || update.frameWidth <= 0 || ++estimatorUpdates % kEvery) return;
    if (!estimator) estimator = std::make_unique<ar::FocalLengthEstimator>(update.frameWidth, update.frameHeight);
    bool added = false;
    for (const ar::TargetResult& t : update.targets) {
        if (t.status != ar::TargetStatus::TRACKED || t.globe) continue;  // a ball has no corners to go by
        const ar::ImageTargetInfo info = runner->Tracker()->Target(t.index);
        // AddView stands left of || so that it runs for each target, even after an earlier one was
        // added.
        added = estimator->AddView(t.corners, info.pictureWidth, info.pictureHeight) || added;
    }
    if (!added) return;
    const ar::CameraIntrinsics k = estimator->Intrinsics(kViews);
    if (!k.Valid()) return;
    runner->SetCameraIntrinsics(k);
    cameraKnown = true;
    estimated = k;
    Log::Info("the camera's focal length is {} px, estimated from {} views", k.fx, estimator->Views());
    const std::string file = CameraFile();
    if (file.empty()) return;
    // With an error code, create_directories reports failure without throwing; the estimate is
    // already in use by then.
    std::error_code ec;
    std::filesystem::create_directories(cacheFolder, ec);
    std::ofstream(file) << k.fx << ' ' << k.fy << ' ' << k.cx << ' ' << k.cy << ' ' << update.frameWidth << ' '
                        << update.frameHeight << '\n';
}

std::shared_ptr<DataSet> ArTargetTracker::CreateDataSet() { return std::make_shared<ArDataSet>(cacheFolder); }

bool ArTargetTracker::Activate(DataSet& dataSet) {
    // A data set made by another kind of tracker fails the cast and is refused.
    auto* set = dynamic_cast<ArDataSet*>(&dataSet);
    return set && runner->Tracker()->ActivateDataset(set->trained);
}

void ArTargetTracker::Deactivate(DataSet& dataSet) {
    if (auto* set = dynamic_cast<ArDataSet*>(&dataSet); set && set->trained)
        runner->Tracker()->DeactivateDataset(*set->trained);
}

bool ArTargetTracker::OpenSource() {
    // Once a source has worked, later starts reuse it and do not go through the list again.
    if (sourceChosen) return runner->Start();
    for (const std::string& spec : cameraSources) {
        std::string error;
        std::unique_ptr<ar::CameraSource> source = ar::CreateCameraSource(spec, &error);
        if (!source) {
            Log::Warning("camera source {}: {}", spec, error);
            continue;
        }
        // The description is needed after the move below, so the plain pointer is taken first.
        const ar::CameraSource* opened = source.get();  // owned by the runner from here on
        runner->SetSource(std::move(source));
        if (runner->Start()) {
            sourceChosen = true;
            // Described once open: a camera then names the mode it was opened at.
            sourceDescription = opened->Description();
            Log::Info("the tracker reads {}", sourceDescription);
            LoadCamera();
            return true;
        }
        Log::Info("camera source {} does not open", spec);
    }
    // Removes the last source that failed. `sourceChosen` is still false, so the next start tries
    // the whole list again.
    runner->SetSource(nullptr);
    return false;
}

bool ArTargetTracker::StartTracking() {
    framesProcessed = 0;
    if (cameraSources.empty()) return runner->Start();
    return OpenSource();
}

// The runner stops first, then Collect delivers what it had already reported, and only then is the
// tracker reset.
void ArTargetTracker::StopTracking() {
    runner->Stop();
    // A restart begins from a clean slate rather than from tracks that went stale while stopped.
    Collect();
    runner->Tracker()->Reset();
}

bool ArTargetTracker::SetFocusMode(ar::FocusMode mode) { return runner->SetFocusMode(mode); }

void ArTargetTracker::PauseTracking(bool paused) { runner->SetPaused(paused); }

void ArTargetTracker::SubmitFrame(const ar::Image& frame, double timeSeconds) {
    if (!IsActive()) return;
    // Kept because Collect shows it as the picture when no camera source is chosen.
    submitted = frame;
    runner->SubmitFrame(frame, timeSeconds);
}

void ArTargetTracker::Collect() {
    constexpr double kSilence = 3;  // seconds; a camera delivers many frames a second
    ar::TrackerUpdate update = runner->TakeReports();
    const bool processed = update.framesProcessed > framesProcessed;
    framesProcessed = static_cast<long>(update.framesProcessed);
#ifdef __EMSCRIPTEN__
    // The browser build's tracker figure, beside the desktop's bench.
    if (processed) {
        static std::vector<double> times;
        times.push_back(update.milliseconds);
        if (times.size() == 30) {
            // Puts the 16th smallest of the 30 times at index 15 without sorting them all.
            std::nth_element(times.begin(), times.begin() + 15, times.end());
            Log::Info("tracker: median {:.1f} ms a frame over the last 30", times[15]);
            times.clear();
        }
    }
#endif
    // Without a chosen source this is never true, so gaps between submitted frames do not lose
    // targets.
    const bool silent = sourceChosen && update.secondsWithoutFrames >= kSilence;
    // Acts only when the state flips, which gives one log line per silence and one per return.
    if (silent != cameraSilent) {
        cameraSilent = silent;
        if (silent)
            Log::Warning("the camera ({}) has given no frame for {} s", sourceDescription, kSilence);
        else
            Log::Info("the camera ({}) gives frames again", sourceDescription);
        catchUp = !silent;
    }
    // Delivered even during silence, and before LoseShownTargets, so that a late report cannot
    // bring a target back after it.
    for (const ar::StatusReport& r : update.statusReports) DeliverStatus(r.target, r.current);
    for (const ar::StatusReport& r : update.infoReports) DeliverStatusInfo(r.target, r.currentInfo);
    if (silent) {
        // The last picture is frozen: nothing on it is where the scene would draw it any more.
        LoseShownTargets();
        return;
    }
    // Waits for a newly processed frame, since until then the results date from before the
    // silence.
    if (catchUp && processed) {
        // Targets reported lost while the camera was silent may still be tracked: their state is
        // the tracker's, not a change it would report.
        catchUp = false;
        for (const ar::TargetResult& t : update.targets) DeliverStatus(t.name, t.status);
    }
    for (const ar::TargetResult& t : update.targets)
        if (ar::IsShown(t.status)) SetPose(t.name, t.pose, t.globe);
    EstimateCamera(update);
    SetPictureCamera(update.intrinsics, update.frameWidth, update.frameHeight);
    ShowPicture(sourceChosen ? runner->LatestCameraFrame() : submitted);
}

void ArTargetTracker::ShowPicture(const ar::Image& frame) {
    if (frame.Empty() || frame.bytes.get() == shownPicture) return;
    // Remembered only after a successful copy, so a refused frame does not count as shown.
    if (CopyCameraPicture(frame, *TrackerManager::CameraTexture())) shownPicture = frame.bytes.get();
}

}  // namespace globe
