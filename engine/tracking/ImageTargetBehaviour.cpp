/*
 * Keeps a list of the awakened target components and passes a tracker's changes on to their
 * listeners. Awake and OnDestroy maintain the static list, WithName searches it by TargetName, and
 * the tracker calls the Receive methods on the components it finds. The list holds raw pointers,
 * so it is emptied on each engine start.
 */
#include "engine/tracking/ImageTargetBehaviour.h"

#include "engine/scene/Startup.h"

#include <algorithm>

namespace globe {

void ImageTargetBehaviour::Bind(ClassBinder<ImageTargetBehaviour>& b) {
    b.Field("DataSetName", &ImageTargetBehaviour::DataSetName).Field("TargetName", &ImageTargetBehaviour::TargetName);
}

ImageTargetBehaviour::StatusEvent::Token ImageTargetBehaviour::RegisterOnTrackableStatusChanged(
    std::function<void(ar::TargetStatus, ar::TargetStatus)> fn) {
    return statusChanged.Add(std::move(fn));
}

ImageTargetBehaviour::InfoEvent::Token ImageTargetBehaviour::RegisterOnTrackableStatusInfoChanged(
    std::function<void(ar::TargetStatusInfo, ar::TargetStatusInfo)> fn) {
    return infoChanged.Add(std::move(fn));
}

std::vector<ImageTargetBehaviour*> ImageTargetBehaviour::WithName(const std::string& name) {
    std::vector<ImageTargetBehaviour*> out;
    for (ImageTargetBehaviour* t : live)
        if (t->TargetName == name) out.push_back(t);
    return out;
}

void ImageTargetBehaviour::ReceiveStatus(ar::TargetStatus previous, ar::TargetStatus current) {
    // Stored before the event is raised, so a listener that asks CurrentStatus already gets the
    // new value.
    status = current;
    statusChanged.Raise(previous, current);
}

void ImageTargetBehaviour::ReceiveStatusInfo(ar::TargetStatusInfo previous, ar::TargetStatusInfo current) {
    statusInfo = current;
    infoChanged.Raise(previous, current);
}

void ImageTargetBehaviour::Awake() { live.push_back(this); }

void ImageTargetBehaviour::OnDestroy() { std::erase(live, this); }

void ImageTargetBehaviour::ResetForNewEngine() { live.clear(); }

GLOBE_ON_ENGINE_START(ImageTargetBehaviourList) { ImageTargetBehaviour::ResetForNewEngine(); }

GLOBE_COMPONENT(ImageTargetBehaviour);

}  // namespace globe
