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
    // The sets of loaders that are gone (an earlier scene's) are switched off first: kept, every visit
    // to a scanning scene would add another trained copy of its sets (megabytes each) for the tracker to
    // search. Loaders still in the scene (a scene and its globe's template each have one) keep theirs.
    std::erase_if(switchedOn, [tracker](const SwitchedOn& s) {
        if (s.loader.Get()) return false;
        tracker->DeactivateDataSet(*s.set);
        return true;
    });
    bool any = false;
    for (const std::string& name : TargetName) {
        std::shared_ptr<DataSet> set = tracker->CreateDataSet();
        if (!set->Load(Application::StreamingAssetsPath() / DatasetFolder / (name + ".xml"))) continue;
        if (!tracker->ActivateDataSet(set)) continue;
        switchedOn.push_back({Ref<LoadDataSet>(this), std::move(set)});
        any = true;
    }
    nothingToScan = !TargetName.empty() && !any;
    if (wasRunning) tracker->Start();
}

GLOBE_COMPONENT(LoadDataSet);

}  // namespace globe::app

GLOBE_ON_ENGINE_START(LoadDataSetState) { globe::app::LoadDataSet::ResetForNewEngine(); }
