/*
 * Listens to the image target component on its own object and turns status reports into app-wide
 * events. The private callbacks store the old and new values in fields first, because the virtual
 * handlers take no arguments and read those fields. The status handler then chooses
 * OnTrackingFound or OnTrackingLost, which raise the events. The events and LatestInfo are static,
 * so all instances share them and they are reset when an engine starts.
 */
#include "app/globe/TrackableConsole.h"

#include "engine/core/Log.h"
#include "engine/scene/Startup.h"

namespace globe::app {

void TrackableConsole::Bind(ClassBinder<TrackableConsole>& b) {
    b.Field("IsLogoTarget", &TrackableConsole::IsLogoTarget);
}

void TrackableConsole::Start() {
    mTrackableBehaviour = GetComponent<ImageTargetBehaviour>();
    ImageTargetBehaviour* target = mTrackableBehaviour.Get();
    if (!target) return;
    // Both callbacks capture this, so their tokens are kept for OnDestroy to unregister them;
    // otherwise the target could call into a destroyed object.
    statusToken = target->RegisterOnTrackableStatusChanged(
        [this](ar::TargetStatus previous, ar::TargetStatus current) { OnTrackableStatusChanged(previous, current); });
    infoToken = target->RegisterOnTrackableStatusInfoChanged(
        [this](ar::TargetStatusInfo previous, ar::TargetStatusInfo current) {
            OnTrackableStatusInfoChanged(previous, current);
        });
}

void TrackableConsole::OnDestroy() {
    if (ImageTargetBehaviour* target = mTrackableBehaviour.Get()) {
        target->UnregisterOnTrackableStatusChanged(statusToken);
        target->UnregisterOnTrackableStatusInfoChanged(infoToken);
    }
}

void TrackableConsole::OnTrackableStatusChanged(ar::TargetStatus previous, ar::TargetStatus current) {
    m_PreviousStatus = previous;
    m_NewStatus = current;
    if (ImageTargetBehaviour* target = mTrackableBehaviour.Get())
        Log::Debug("Trackable {} {} -- {}", target->TrackableName(), ar::TargetStatusName(target->CurrentStatus()),
                   ar::TargetStatusInfoName(target->CurrentStatusInfo()));
    HandleTrackableStatusChanged();
}

void TrackableConsole::OnTrackableStatusInfoChanged(ar::TargetStatusInfo previous, ar::TargetStatusInfo current) {
    m_PreviousStatusInfo = previous;
    m_NewStatusInfo = current;
    LatestInfo = current;
    HandleTrackableStatusInfoChanged();
}

void TrackableConsole::HandleTrackableStatusChanged() {
    const bool wasShown = ar::IsShown(m_PreviousStatus);
    const bool isShown = ar::IsShown(m_NewStatus);
    // Only a change between shown and not shown counts, so going from LIMITED to EXTENDED_TRACKED
    // raises nothing. The one exception is a first report that is not shown: it is treated as a
    // loss although nothing was visible before.
    if (!wasShown && isShown) OnTrackingFound();
    else if (!wasShown && !isShown && !m_CallbackReceivedOnce) OnTrackingLost();
    else if (wasShown && !isShown) OnTrackingLost();
    m_CallbackReceivedOnce = true;
}

void TrackableConsole::HandleTrackableStatusInfoChanged() {
    // Other details stop here, but the caller has already put them in LatestInfo.
    if (m_NewStatusInfo != ar::TargetStatusInfo::WRONG_SCALE) return;
    const ImageTargetBehaviour* target = mTrackableBehaviour.Get();
    Log::Error("The target {} appears to be scaled incorrectly. This might result in tracking issues. Please make "
               "sure that the target size corresponds to the size of the physical object in meters and regenerate "
               "the target or set the correct size in the target's inspector.",
               target ? target->TrackableName() : std::string());
}

void TrackableConsole::OnTrackingFound() {
    if (mTrackableBehaviour) Found.Raise(IsLogoTarget);
}

void TrackableConsole::OnTrackingLost() {
    if (!mTrackableBehaviour) return;
    // The flag is used up by the first call, whatever caused it. If a target's first report
    // already shows it, the call swallowed is its first real disappearance.
    if (ignore) {
        ignore = false;
        return;
    }
    Lost.Raise();
}

void TrackableConsole::ResetForNewEngine() {
    Found.Clear();
    Lost.Clear();
    LatestInfo = ar::TargetStatusInfo::NORMAL;
}

// Static events outlive an engine, so without this reset the handlers of an earlier run would
// still be called in the next one.
GLOBE_ON_ENGINE_START(TrackableConsoleEvents) { TrackableConsole::ResetForNewEngine(); }

GLOBE_COMPONENT(TrackableConsole);

}  // namespace globe::app
