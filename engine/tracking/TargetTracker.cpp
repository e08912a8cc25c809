/*
 * Turns what a tracker implementation reports into per-frame events for the scene. A report first
 * updates the target's book and joins a queue; Poll collects new findings, raises the queued ones
 * on the components of the same name and then places the AR camera. The books can therefore run
 * ahead of what the components have heard. Start, Stop and the dataset methods wrap the
 * implementation's virtual hooks and keep the active flag and the list of active sets in step with
 * them.
 */
#include "engine/tracking/TargetTracker.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/tracking/CameraPose.h"
#include "engine/tracking/ImageTargetBehaviour.h"
#include "engine/tracking/TrackerManager.h"

#include <algorithm>

namespace globe {

bool TargetTracker::Start() {
    if (active) return true;
    if (!StartTracking()) {
        Log::Error("image tracking cannot start");
        return false;
    }
    active = true;
    return true;
}

void TargetTracker::Stop() {
    if (!active) return;
    StopTracking();
    active = false;
    // Findings from before the stop are collected first, so the lost reports queued below come
    // after them and start from the newest status.
    Collect();
    cameraSilent = false;
    LoseShownTargets();
}

void TargetTracker::LoseShownTargets() {
    for (auto& [name, book] : books) {
        // Delivering looks the name up in the same map that is being walked. The key already
        // exists, so nothing is inserted.
        if (ar::IsShown(book.status)) DeliverStatus(name, ar::TargetStatus::NO_POSE);
        if (book.info != ar::TargetStatusInfo::NORMAL) DeliverStatusInfo(name, ar::TargetStatusInfo::NORMAL);
    }
}

void TargetTracker::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    PauseTracking(value);
}

bool TargetTracker::ActivateDataSet(const std::shared_ptr<DataSet>& dataSet) {
    if (!dataSet || !dataSet->Loaded()) {
        Log::Error("a dataset that is not loaded cannot be activated");
        return false;
    }
    // Compares pointers, not paths: two datasets loaded from one file count as different sets.
    if (std::find(activeSets.begin(), activeSets.end(), dataSet) != activeSets.end()) {
        Log::Error("the dataset {} is already active", dataSet->Path().string());
        return false;
    }
    const bool wasActive = active;
    // Uses the hooks rather than Stop and Start, so no lost reports are queued here for the short
    // break.
    if (wasActive) StopTracking();
    const bool ok = Activate(*dataSet);
    if (ok) activeSets.push_back(dataSet);
    else Log::Error("the dataset {} does not belong to this tracker", dataSet->Path().string());
    if (wasActive && !StartTracking()) active = false;
    return ok;
}

bool TargetTracker::DeactivateDataSet(const DataSet& dataSet) {
    auto it = std::find_if(activeSets.begin(), activeSets.end(), [&](const auto& s) { return s.get() == &dataSet; });
    if (it == activeSets.end()) return false;
    const bool wasActive = active;
    if (wasActive) StopTracking();
    // Must come before the erase, which may release the last reference to the dataset.
    Deactivate(**it);
    activeSets.erase(it);
    if (wasActive && !StartTracking()) active = false;
    return true;
}

ar::TargetStatus TargetTracker::DeliveredStatus(const std::string& target) const {
    auto it = books.find(target);
    return it == books.end() ? ar::TargetStatus::NO_POSE : it->second.status;
}

ar::TargetStatusInfo TargetTracker::DeliveredStatusInfo(const std::string& target) const {
    auto it = books.find(target);
    return it == books.end() ? ar::TargetStatusInfo::NORMAL : it->second.info;
}

void TargetTracker::DeliverStatus(const std::string& target, ar::TargetStatus current) {
    Book& book = books[target];
    // A new book already says NO_POSE, so without the seen flag a first NO_POSE report would be
    // dropped. With it, the first one is queued as NO_POSE to NO_POSE and a second one is ignored.
    if (book.seenStatus && book.status == current) return;
    ar::StatusReport r;
    r.target = target;
    r.previous = book.status;
    r.current = current;
    r.previousInfo = r.currentInfo = book.info;
    DeliverReport(r, false);
}

void TargetTracker::DeliverStatusInfo(const std::string& target, ar::TargetStatusInfo current) {
    Book& book = books[target];
    if (book.seenInfo && book.info == current) return;
    ar::StatusReport r;
    r.target = target;
    r.previous = r.current = book.status;
    r.previousInfo = book.info;
    r.currentInfo = current;
    DeliverReport(r, true);
}

// The book changes at once while the components hear of it later, so reports made within one frame
// chain correctly: TRACKED followed by NO_POSE on a new target queues NO_POSE to TRACKED, then
// TRACKED to NO_POSE.
void TargetTracker::DeliverReport(const ar::StatusReport& report, bool detail) {
    Book& book = books[report.target];
    if (detail) {
        book.seenInfo = true;
        book.info = report.currentInfo;
    } else {
        book.seenStatus = true;
        book.status = report.current;
        // Forgets the old pose, so a target that is shown again does not drive the camera until
        // SetPose brings a new one.
        if (!ar::IsShown(report.current)) book.hasPose = false;
    }
    queue.push_back({report, detail});
}

void TargetTracker::SetPose(const std::string& target, const ar::Pose& pose, bool globe) {
    Book& book = books[target];
    book.pose = pose;
    book.globe = globe;
    book.hasPose = true;
}

void TargetTracker::Poll() {
    // A pause skips only the collecting. The queue is still emptied, which lets the lost reports
    // of a stop during a pause reach the scene.
    if (!paused) Collect();
    // Listeners may stop the tracker, which queues more: those wait for the next frame.
    std::vector<Queued> now;
    now.swap(queue);
    for (const Queued& q : now) Raise(q);
    // Runs after the listeners, so an object they have just switched on or off counts for this
    // frame's choice.
    PlaceArCamera();
}

// Components are looked up when the change is raised, not when it was queued, so one that woke in
// between hears it too.
void TargetTracker::Raise(const Queued& q) {
    // Refs, because a listener may destroy a target object at once.
    std::vector<Ref<ImageTargetBehaviour>> targets;
    for (ImageTargetBehaviour* t : ImageTargetBehaviour::WithName(q.report.target)) targets.emplace_back(t);
    for (auto& ref : targets) {
        ImageTargetBehaviour* t = ref.Get();
        if (!t) continue;
        if (q.detail) t->ReceiveStatusInfo(q.report.previousInfo, q.report.currentInfo);
        else t->ReceiveStatus(q.report.previous, q.report.current);
    }
}

void TargetTracker::PlaceArCamera() {
    Transform* camera = TrackerManager::ArCamera();
    if (!camera) return;
    // The best-seen target drives the camera: a tracked one before one that is only limited or held.
    auto rank = [](ar::TargetStatus s) {
        switch (s) {
            case ar::TargetStatus::TRACKED: return 4;
            case ar::TargetStatus::DETECTED: return 3;
            case ar::TargetStatus::LIMITED: return 2;
            case ar::TargetStatus::EXTENDED_TRACKED: return 1;
            default: return 0;
        }
    };
    const Book* best = nullptr;
    const Transform* bestObject = nullptr;
    for (const auto& [name, book] : books) {
        // Ties keep the earlier entry, and the map is ordered by name: with a LIMITED (2), b
        // TRACKED (4) and c TRACKED (4), b replaces a and c is skipped.
        if (!book.hasPose || !ar::IsShown(book.status) || (best && rank(book.status) <= rank(best->status))) continue;
        for (ImageTargetBehaviour* t : ImageTargetBehaviour::WithName(name)) {
            // A target whose objects are all inactive never becomes the best, which leaves the
            // camera to a lower-ranked one.
            if (!t->gameObject()->ActiveInHierarchy()) continue;
            best = &book;
            bestObject = t->transform();
            break;
        }
    }
    // With no usable target the camera stays where it was last placed.
    if (!best) return;
    CameraPose::Place(best->pose, bestObject, camera, best->globe);
    if (auto* lens = camera->GetComponent<Camera>(); lens && pictureCamera.Valid())
        lens->fieldOfView =
            CameraPose::VerticalFieldOfView(pictureCamera, pictureWidth, pictureHeight, lens->Aspect());
}

void TargetTracker::SetPictureCamera(const ar::CameraIntrinsics& intrinsics, int width, int height) {
    // Unusable values are ignored and the last good ones stay in force.
    if (!intrinsics.Valid() || width <= 0 || height <= 0) return;
    pictureCamera = intrinsics;
    pictureWidth = width;
    pictureHeight = height;
}

}  // namespace globe
