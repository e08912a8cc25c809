/*
 * Plays back a list of scripted steps as if a camera had seen them. The Push methods only append
 * to the script; Collect, called by the base class, empties it and turns each step into a delivery
 * or a pose. Starts, stops and focus requests are counted or recorded for the test to read, and
 * the refuse settings make those calls fail.
 */
#include "engine/tracking/ScriptedTargetTracker.h"

#include "engine/tracking/TrackerManager.h"

#include <filesystem>

namespace globe {
namespace {

class ScriptedDataSet : public DataSet {
protected:
    bool Read(const std::filesystem::path& file, std::vector<std::string>&, std::string& error) override {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return true;
        error = "no such file";
        return false;
    }
};

}  // namespace

ScriptedTargetTracker* ScriptedTargetTracker::Install() {
    // The downcast holds because Install returns either the very object passed in or null.
    return static_cast<ScriptedTargetTracker*>(TrackerManager::Install(std::make_unique<ScriptedTargetTracker>()));
}

ScriptedTargetTracker* ScriptedTargetTracker::Current() {
    return dynamic_cast<ScriptedTargetTracker*>(TrackerManager::GetImageTracker());
}

void ScriptedTargetTracker::PushStatus(const std::string& target, ar::TargetStatus status) {
    script.push_back({.kind = Step::Status, .target = target, .status = status});
}

void ScriptedTargetTracker::PushStatusInfo(const std::string& target, ar::TargetStatusInfo info) {
    script.push_back({.kind = Step::Info, .target = target, .info = info});
}

void ScriptedTargetTracker::PushReport(const ar::StatusReport& report) {
    // Unlike the status and info steps, a report bypasses the check for repeats, so its previous
    // value may disagree with what was delivered before.
    script.push_back({.kind = Step::Report, .target = report.target, .report = report});
}

void ScriptedTargetTracker::PushPose(const std::string& target, const ar::Pose& pose) {
    script.push_back({.kind = Step::Pose, .target = target, .pose = pose});
}

std::shared_ptr<DataSet> ScriptedTargetTracker::CreateDataSet() { return std::make_shared<ScriptedDataSet>(); }

bool ScriptedTargetTracker::SetFocusMode(ar::FocusMode mode) {
    focusRequests.push_back(mode);
    return !refusedModes.contains(mode);
}

bool ScriptedTargetTracker::StartTracking() {
    ++starts;
    return !refuseStart;
}

void ScriptedTargetTracker::StopTracking() { ++stops; }

// Only datasets made by this class's CreateDataSet pass the cast; one from another kind of tracker
// is refused.
bool ScriptedTargetTracker::Activate(DataSet& dataSet) { return dynamic_cast<ScriptedDataSet*>(&dataSet) != nullptr; }

void ScriptedTargetTracker::Collect() {
    std::vector<Step> now;
    // The swap leaves the script empty, so each step is played once.
    now.swap(script);
    for (const Step& s : now) {
        switch (s.kind) {
            case Step::Status: DeliverStatus(s.target, s.status); break;
            case Step::Info: DeliverStatusInfo(s.target, s.info); break;
            case Step::Report: DeliverReport(s.report, false); break;
            case Step::Pose: SetPose(s.target, s.pose); break;
        }
    }
}

}  // namespace globe
