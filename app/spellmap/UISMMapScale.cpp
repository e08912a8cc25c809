/*
 * Turns one-finger drags and two-finger pinches into the map's position and scale. Update reads
 * the touches and changes axialX, axialY and scaleValue; LateUpdate then writes them to
 * myTransform in the same frame. A drag that starts below ScreenBottonValue is ignored until that
 * finger lifts, so the band at the bottom does not move the map.
 */
#include "app/spellmap/UISMMapScale.h"

#include "engine/backend/Application.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/input/TouchGestures.h"

#include <algorithm>

namespace globe::app {
namespace {

// Pan movement is counted in pointer-axis units ("Mouse X" / "Mouse Y"): 1/20 of the 1080-pixel
// reference height each.
constexpr float kPixelsPerAxisUnit = 1080.0f / 20.0f;
constexpr float kPanStep = 0.2f;
constexpr float kZoomStep = 0.004f;
constexpr float kMaxX = 1000, kMaxY = 600;
constexpr float kMaxScale = 4, kMinScale = 0.8f;

}  // namespace

void UISMMapScale::Bind(ClassBinder<UISMMapScale>& b) {
    b.Field("myTransform", &UISMMapScale::myTransform)
        .Field("scaleValue", &UISMMapScale::scaleValue)
        .Field("axialX", &UISMMapScale::axialX)
        .Field("axialY", &UISMMapScale::axialY)
        .Field("xSpeed", &UISMMapScale::xSpeed)
        .Field("ySpeed", &UISMMapScale::ySpeed);
}

// Gives the local y below which a starting drag is banned. Portrait works from a height of at
// least 1920: 1080x1920 gives -1920 / 2 + 138 = -822. Landscape follows the aspect ratio:
// 1920x1080 gives (0.5625 - 0.46) * -1000 - 300 = -402.5. A width of zero returns before the
// division.
float UISMMapScale::BottomValueFor(Vector2 screen) {
    if (screen.x <= 0) return 0;
    if (screen.y > screen.x) return -std::max(1920.0f, 1080 * screen.y / screen.x) / 2 + 138;
    return (screen.y / screen.x - 0.46f) * -1000 - 300;
}

void UISMMapScale::Start() {
    canvasRect = rectTransform();
    ScreenBottonValue = BottomValueFor(Application::ScreenSize());
}

void UISMMapScale::Update() {
    ScreenBottonValue = BottomValueFor(Application::ScreenSize());  // the window may turn
    const int count = Input::TouchCount();
    if (count == 1) Pan();
    else if (count >= 2) Zoom();
}

void UISMMapScale::Pan() {
    const Touch touch = Input::GetTouch(0);
    // Judged at first contact alone: a drag begun on the map may run down over the band and keep
    // panning.
    if (touch.phase == TouchPhase::Began && UpdatePoint(touch.position).y < ScreenBottonValue) banControl = true;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        banControl = false;
        return;
    }
    if (banControl || touch.phase != TouchPhase::Moved) return;
    // The finger's own movement rather than the primary pointer's: when the first of two fingers lifts,
    // the pointer jumps to the remaining one, and that jump is no pan.
    const Vector2 delta = touch.deltaPosition / kPixelsPerAxisUnit;
    // With xSpeed 1, a 108-pixel move is 2 axis units and shifts axialX by 0.4; the clamp keeps it
    // within 1000 either way.
    axialX = Mathf::Clamp(axialX + delta.x * xSpeed * kPanStep, -kMaxX, kMaxX);
    axialY = Mathf::Clamp(axialY + delta.y * ySpeed * kPanStep, -kMaxY, kMaxY);
}

void UISMMapScale::Zoom() {
    const Touch t0 = Input::GetTouch(0);
    const Touch t1 = Input::GetTouch(1);
    // A new second finger resets both reference points; otherwise the first step would be measured
    // from where the last pinch ended.
    if (t1.phase == TouchPhase::Began) {
        oldPosition1 = t0.position;
        oldPosition2 = t1.position;
    }
    if (t0.phase != TouchPhase::Moved && t1.phase != TouchPhase::Moved) return;
    const Vector2 p1 = t0.position, p2 = t1.position;
    if (!IsMove(t0.deltaPosition, t1.deltaPosition)) {
        // The travel of both fingers counts: 25 pixels each make 50 * 0.004, a change of 0.2 in
        // scale.
        const float moved = Vector2::Distance(oldPosition1, p1) + Vector2::Distance(oldPosition2, p2);
        if (isEnlarge(oldPosition1, oldPosition2, p1, p2)) {
            if (scaleValue < kMaxScale) scaleValue += moved * kZoomStep;
            else scaleValue = kMaxScale;
        } else {
            if (scaleValue > kMinScale) scaleValue -= moved * kZoomStep;
            else scaleValue = kMinScale;
        }
    }
    // Updated even after a same-way drag, so its distance is not charged to a later pinch.
    oldPosition1 = p1;
    oldPosition2 = p2;
}

void UISMMapScale::LateUpdate() {
    RectTransform* map = myTransform.Get();
    if (!map) return;
    map->SetAnchoredPosition({axialX, axialY});
    map->SetLocalScale({scaleValue, scaleValue, scaleValue});
}

Vector2 UISMMapScale::UpdatePoint(Vector2 point) const {
    RectTransform* rect = canvasRect.Get();
    if (!rect) return point;
    const Vector3 local = rect->InverseTransformPoint({point.x, point.y, rect->Position().z});
    return {local.x, local.y};
}

bool UISMMapScale::IsMove(Vector2 v1, Vector2 v2) { return gestures::SameWay(v1, v2); }

bool UISMMapScale::isEnlarge(Vector2 oP1, Vector2 oP2, Vector2 nP1, Vector2 nP2) {
    return gestures::Spreading(oP1, oP2, nP1, nP2);
}

GLOBE_COMPONENT(UISMMapScale);

}  // namespace globe::app
