#pragma once
// The tracker's component on an image target's scene object: names one target of a dataset and hears
// the tracker's status and status-detail changes for it. The picture lies in the object's local x-z
// plane (see CameraPose.h), so while the target is shown the AR camera is placed relative to this object.
//
// Callbacks run on the main thread, in the frame's before-update phase, with the previous and the new
// value. A component whose target is in no active dataset simply never hears anything.
#include "ar/TargetStatus.h"
#include "engine/core/Event.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

namespace globe {

class ImageTargetBehaviour : public Component {
public:
    using StatusEvent = Event<ar::TargetStatus, ar::TargetStatus>;
    using InfoEvent = Event<ar::TargetStatusInfo, ar::TargetStatusInfo>;

    std::string DataSetName;  // the dataset the target comes from (its file name without ".xml")
    std::string TargetName;   // the target's name in that dataset

    ImageTargetBehaviour() { wantsUpdate = wantsLateUpdate = false; }

    const std::string& TrackableName() const { return TargetName; }
    ar::TargetStatus CurrentStatus() const { return status; }
    ar::TargetStatusInfo CurrentStatusInfo() const { return statusInfo; }

    // `fn(previous, new)` for each status change; the token unregisters it.
    StatusEvent::Token RegisterOnTrackableStatusChanged(std::function<void(ar::TargetStatus, ar::TargetStatus)> fn);
    void UnregisterOnTrackableStatusChanged(StatusEvent::Token token) { statusChanged.Remove(token); }
    // `fn(previous, new)` for each status-detail change.
    InfoEvent::Token RegisterOnTrackableStatusInfoChanged(
        std::function<void(ar::TargetStatusInfo, ar::TargetStatusInfo)> fn);
    void UnregisterOnTrackableStatusInfoChanged(InfoEvent::Token token) { infoChanged.Remove(token); }

    // --- the tracker's side ---
    // Every awakened, not yet destroyed target component whose TargetName is `name`, in order of waking.
    static std::vector<ImageTargetBehaviour*> WithName(const std::string& name);
    void ReceiveStatus(ar::TargetStatus previous, ar::TargetStatus current);
    void ReceiveStatusInfo(ar::TargetStatusInfo previous, ar::TargetStatusInfo current);
    static void ResetForNewEngine();

    static void Bind(ClassBinder<ImageTargetBehaviour>& b);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ar::TargetStatus status = ar::TargetStatus::NO_POSE;
    ar::TargetStatusInfo statusInfo = ar::TargetStatusInfo::NORMAL;
    StatusEvent statusChanged;
    InfoEvent infoChanged;
    static inline std::vector<ImageTargetBehaviour*> live;
};

}  // namespace globe
