#include "app/globe/LoadDataSet.h"

#include "engine/backend/Application.h"
#include "engine/scene/Startup.h"
#include "engine/tracking/TrackerManager.h"

namespace globe::app {

void LoadDataSet::Bind(ClassBinder<LoadDataSet>& b) { b.Field("TargetName", &LoadDataSet::TargetName); }

void LoadDataSet::Start() {
    TargetTracker* tracker = TrackerManager::GetImageTracker();
    if (!tracker) return;
    // The sets load once the scene is up, after its screen may have stopped tracking until the user picks
    // a category; running the tracker again then would find the globe too early, so it resumes only if
    // it was running.
    const bool wasRunning = tracker->IsActive();
    tracker->Stop();
    bool any = false;
    for (const std::string& name : TargetName) {
        std::shared_ptr<DataSet> set = tracker->CreateDataSet();
        if (set->Load(Application::StreamingAssetsPath() / DatasetFolder / (name + ".xml")))
            any = tracker->ActivateDataSet(set) || any;
    }
    nothingToScan = !TargetName.empty() && !any;
    if (wasRunning) tracker->Start();
}

GLOBE_COMPONENT(LoadDataSet);

}  // namespace globe::app

GLOBE_ON_ENGINE_START(LoadDataSetState) { globe::app::LoadDataSet::ResetForNewEngine(); }
