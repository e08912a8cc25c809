/*
 * Update decides when a focus cycle starts, and the coroutine FocusCycle carries it over the wait,
 * setting each mode through SetFocus, which returns false without a tracker or on a refusal.
 */
#include "app/globe/CameraAutofocus.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tracking/TrackerManager.h"

namespace globe::app {
namespace {

bool SetFocus(ar::FocusMode mode) {
    TargetTracker* tracker = TrackerManager::GetImageTracker();
    return tracker && tracker->SetFocusMode(mode);
}

}  // namespace

void CameraAutofocus::Bind(ClassBinder<CameraAutofocus>& b) { b.Field("AutoFocus", &CameraAutofocus::AutoFocus); }

void CameraAutofocus::Update() {
    if (AutoFocus) {
        myTime += Time::DeltaTime();
        if (myTime >= 2) {
            // Drops the excess instead of carrying it over: a timer at 2.3 restarts from 0, so
            // cycles are at least 2 seconds apart.
            myTime = 0;
            StartCoroutine(FocusCycle());
        }
    } else if (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended) {
        StartCoroutine(FocusCycle());
    }
}

FrameTask CameraAutofocus::FocusCycle() {
    SetFocus(ar::FocusMode::TRIGGER_AUTO);
    co_await WaitSeconds(1);
    if (!SetFocus(ar::FocusMode::CONTINUOUS_AUTO)) SetFocus(ar::FocusMode::NORMAL);
}

GLOBE_COMPONENT(CameraAutofocus);

}  // namespace globe::app
