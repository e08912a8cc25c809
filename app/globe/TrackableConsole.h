#pragma once
// On each image target of an AR target set-up: turns the tracker's reports for that target into the
// app-wide events Found (with the target's IsLogoTarget) and Lost. A target counts as shown from LIMITED
// to EXTENDED_TRACKED; each target's first loss (normally the not-found report right after the scene
// loads) is swallowed. An object without a target component ignores everything.
#include "ar/TargetStatus.h"
#include "engine/core/Event.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tracking/ImageTargetBehaviour.h"

namespace globe::app {

class TrackableConsole : public Component {
public:
    static inline Event<bool> Found;
    static inline Event<> Lost;
    // The status detail most recently reported by any target (the scanning hint coaches from it).
    static inline ar::TargetStatusInfo LatestInfo = ar::TargetStatusInfo::NORMAL;
    bool IsLogoTarget = false;

    TrackableConsole() { wantsUpdate = wantsLateUpdate = false; }

    static void ResetForNewEngine();
    static void Bind(ClassBinder<TrackableConsole>& b);

protected:
    Ref<ImageTargetBehaviour> mTrackableBehaviour;
    ar::TargetStatus m_PreviousStatus = ar::TargetStatus::NO_POSE;
    ar::TargetStatus m_NewStatus = ar::TargetStatus::NO_POSE;
    ar::TargetStatusInfo m_PreviousStatusInfo = ar::TargetStatusInfo::NORMAL;
    ar::TargetStatusInfo m_NewStatusInfo = ar::TargetStatusInfo::NORMAL;
    bool m_CallbackReceivedOnce = false;
    bool ignore = true;

    // Set-up and tear-down: registering with the target component of the same object.
    void Start() override;
    void OnDestroy() override;
    virtual void HandleTrackableStatusChanged();
    virtual void HandleTrackableStatusInfoChanged();
    virtual void OnTrackingFound();
    virtual void OnTrackingLost();

private:
    void OnTrackableStatusChanged(ar::TargetStatus previous, ar::TargetStatus current);
    void OnTrackableStatusInfoChanged(ar::TargetStatusInfo previous, ar::TargetStatusInfo current);
    ImageTargetBehaviour::StatusEvent::Token statusToken = 0;
    ImageTargetBehaviour::InfoEvent::Token infoToken = 0;
};

}  // namespace globe::app
