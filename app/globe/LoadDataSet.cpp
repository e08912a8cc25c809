#include "app/globe/LoadDataSet.h"

#include "engine/backend/Application.h"
#include "engine/tracking/TrackerManager.h"

namespace globe::app {

void LoadDataSet::Bind(ClassBinder<LoadDataSet>& b) { b.Field("TargetName", &LoadDataSet::TargetName); }

void LoadDataSet::Start() {
    TargetTracker* tracker = TrackerManager::GetImageTracker();
    if (!tracker) return;
    tracker->Stop();
    for (const std::string& name : TargetName) {
        std::shared_ptr<DataSet> set = tracker->CreateDataSet();
        if (set->Load(Application::StreamingAssetsPath() / DatasetFolder / (name + ".xml")))
            tracker->ActivateDataSet(set);
    }
    tracker->Start();
}

GLOBE_COMPONENT(LoadDataSet);

}  // namespace globe::app
