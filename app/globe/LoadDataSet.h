#pragma once
// Before its first frame: stops the image tracker, loads each dataset named in TargetName from the
// pack's assets/ARDatasets/NAME.xml and switches it on, then runs the tracker again. Without an image
// tracker it does nothing; a dataset that does not load is logged and skipped. When none of them loads,
// there is nothing to scan for (NothingToScan), and the scanning hint says so. The sets of loaders no
// longer in the scene are switched off first, so only the current scene's sets are searched and held.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tracking/DataSet.h"

#include <memory>
#include <string>
#include <vector>

namespace globe::app {

class LoadDataSet : public Component {
public:
    std::vector<std::string> TargetName;

    LoadDataSet() { wantsUpdate = wantsLateUpdate = false; }
    static constexpr const char* DatasetFolder = "ARDatasets";

    static void Bind(ClassBinder<LoadDataSet>& b);
    // True when the last sets asked for all failed to load (a damaged or missing dataset).
    static bool NothingToScan() { return nothingToScan; }
    static void ResetForNewEngine() {
        nothingToScan = false;
        switchedOn.clear();
    }

protected:
    void Start() override;

private:
    static inline bool nothingToScan = false;
    struct SwitchedOn {
        Ref<LoadDataSet> loader;
        std::shared_ptr<DataSet> set;
    };
    static inline std::vector<SwitchedOn> switchedOn;
};

}  // namespace globe::app
