#pragma once
// A tracker for tests: it sees exactly what the test tells it. Pushed reports and poses reach the target
// components in the next frame's before-update phase, as real ones would, whether tracking runs or not.
// Datasets load when their file exists (their target names are not read); focus requests are recorded
// and may be refused.
#include "engine/tracking/TargetTracker.h"

#include <set>
#include <string>
#include <vector>

namespace globe {

class ScriptedTargetTracker : public TargetTracker {
public:
    // Installs a new scripted tracker as the running engine's tracker. Null without an engine.
    static ScriptedTargetTracker* Install();
    // The running engine's tracker when it is a scripted one, else null.
    static ScriptedTargetTracker* Current();

    // The target's status is now `status` (the previous one is what was delivered before).
    void PushStatus(const std::string& target, ar::TargetStatus status);
    void PushStatusInfo(const std::string& target, ar::TargetStatusInfo info);
    // A report exactly as given, previous value included.
    void PushReport(const ar::StatusReport& report);
    // Where the target is while shown (target to camera, tracker convention).
    void PushPose(const std::string& target, const ar::Pose& pose);
    // The camera stops giving frames (unplugged) or gives them again.
    void SetCameraSilent(bool silent) { cameraSilent = silent; }

    std::shared_ptr<DataSet> CreateDataSet() override;
    bool SetFocusMode(ar::FocusMode mode) override;

    // Recorded for tests.
    std::vector<ar::FocusMode> focusRequests;  // every request, refused ones included
    std::set<ar::FocusMode> refusedModes;      // settable: modes the camera refuses
    int starts = 0;
    int stops = 0;
    bool refuseStart = false;  // settable: the camera does not open

protected:
    bool StartTracking() override;
    void StopTracking() override;
    bool Activate(DataSet& dataSet) override;
    void Deactivate(DataSet&) override {}
    void Collect() override;

private:
    struct Step {
        enum Kind { Status, Info, Report, Pose } kind;
        std::string target;
        ar::TargetStatus status = ar::TargetStatus::NO_POSE;
        ar::TargetStatusInfo info = ar::TargetStatusInfo::NORMAL;
        ar::StatusReport report;
        ar::Pose pose;
    };
    std::vector<Step> script;
};

}  // namespace globe
