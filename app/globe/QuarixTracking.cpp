/*
 * Sends each tracking command through one lookup that gives null when the permission or the
 * tracker is absent, so a single null check covers both.
 */
#include "app/globe/QuarixTracking.h"

#include "engine/backend/Application.h"
#include "engine/tracking/TrackerManager.h"

namespace globe::app {
namespace {

// The permission is asked for again on every call, so nothing here has to be told when it changes.
TargetTracker* PermittedTracker() {
    if (!Application::HasUserAuthorizedPermission("android.permission.CAMERA")) return nullptr;
    return TrackerManager::GetImageTracker();
}

}  // namespace

bool QuarixTracking::Start() {
    TargetTracker* t = PermittedTracker();
    return t && t->Start();
}

void QuarixTracking::Stop() {
    if (TargetTracker* t = PermittedTracker()) t->Stop();
}

void QuarixTracking::Reset() {
    if (TargetTracker* t = PermittedTracker()) {
        t->Stop();
        t->Start();
    }
}

}  // namespace globe::app
