/*
 * Collects input events as they arrive and turns them into one stable snapshot per frame. The
 * feeding calls only change the raw contacts and the pending fields, while BeginFrame moves these
 * into the touches, pointer, scroll, text and key state that the getters read. Events fed after
 * BeginFrame therefore show up in the next frame. Attitude is the exception, as it is stored at
 * once. All state is static, so there is a single input state for the whole program.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace globe {
namespace {
// 54 pixels per axis unit, so a 108 pixel move in one frame reads as 2.
constexpr float kAxisPixelsPerUnit = 1080.0f / 20.0f;
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) return {};
    return touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) { return button == 0 && primaryDown; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && primaryPressed; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && primaryReleased; }

float Input::GetAxis(std::string_view name) {
    if (name == "Mouse X") return pointerDelta.x / kAxisPixelsPerUnit;
    if (name == "Mouse Y") return pointerDelta.y / kAxisPixelsPerUnit;
    if (name == "Mouse ScrollWheel") return scrollDelta.y;
    return 0;
}

// The key indexes arrays of KeyCode::Count entries, so Count itself must not be passed here or to
// the other key functions.
bool Input::GetKey(KeyCode key) { return keys[static_cast<int>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return keysDown[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return keysUp[static_cast<int>(key)]; }

// A repeated press of a finger that is still down is ignored. Once its release is queued, a new
// press adds a second record, so one frame can hold both the ending and the beginning contact of
// the same fingerId.
void Input::PressTouch(int fingerId, Vector2 position) {
    for (auto& r : raw)
        if (r.fingerId == fingerId && !r.releaseQueued && r.state != RawState::Gone) return;
    raw.push_back(Raw{fingerId, position, position});
}

// Only the latest position is kept; BeginFrame measures the delta from lastPosition, so several
// moves between frames merge into one.
void Input::MoveTouch(int fingerId, Vector2 position) {
    for (auto& r : raw)
        if (r.fingerId == fingerId && !r.releaseQueued && r.state != RawState::Gone) r.position = position;
}

void Input::ReleaseTouch(int fingerId, Vector2 position, bool canceled) {
    for (auto& r : raw)
        if (r.fingerId == fingerId && !r.releaseQueued && r.state != RawState::Gone) {
            r.position = position;
            // The record stays in the list because BeginFrame still has to report the final phase.
            r.releaseQueued = true;
            r.canceled = canceled;
        }
}

void Input::PressKey(KeyCode key) { pendingDown[static_cast<int>(key)] = true; }
void Input::ReleaseKey(KeyCode key) { pendingUp[static_cast<int>(key)] = true; }
void Input::Scroll(Vector2 delta) { pendingScroll = pendingScroll + delta; }

void Input::SetAttitude(const Quaternion& q, bool available) {
    attitude = q;
    gyroAvailable = available;
}

void Input::BeginFrame(float deltaTime) {
    touches.clear();
    Vector2 previousPointer = mousePosition;
    bool wasDown = primaryDown;
    // Contacts whose end was reported last frame go first; the loop below would otherwise list
    // them once more.
    std::erase_if(raw, [](const Raw& r) { return r.state == RawState::Gone; });
    for (auto& r : raw) {
        Touch t;
        t.fingerId = r.fingerId;
        t.position = r.position;
        t.deltaTime = deltaTime;
        t.deltaPosition = r.position - r.lastPosition;
        switch (r.state) {
            case RawState::New:
                // A press and release between two frames shows as Began, then Ended the frame after.
                t.phase = TouchPhase::Began;
                // Moves fed since the press are not reported as a delta in the Began frame.
                t.deltaPosition = Vector2::zero;
                r.state = r.releaseQueued ? RawState::EndNext : RawState::Down;
                break;
            case RawState::Down:
                if (r.releaseQueued) {
                    t.phase = r.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                    r.state = RawState::Gone;
                } else {
                    t.phase = t.deltaPosition.SqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
                }
                break;
            case RawState::EndNext:
                t.phase = r.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                r.state = RawState::Gone;
                break;
            case RawState::Gone: break;
        }
        // Stored after the delta was taken, as the starting point for the next frame's delta.
        r.lastPosition = r.position;
        touches.push_back(t);
    }

    // Finger 0 leads, otherwise the oldest contact. The loop keeps the last match, so a finger 0
    // that ended and was pressed again is represented by its newer contact.
    const Touch* primary = nullptr;
    for (auto& t : touches)
        if (t.fingerId == 0) primary = &t;
    if (!primary && !touches.empty()) primary = &touches.front();
    if (primary) {
        mousePosition = primary->position;
        primaryDown = primary->phase != TouchPhase::Ended && primary->phase != TouchPhase::Canceled;
    } else {
        // A negative x marks that no pointer position was fed, and the last one is kept.
        if (pendingPointer.x >= 0) mousePosition = pendingPointer;
        primaryDown = false;
    }
    primaryPressed = !wasDown && primaryDown;
    primaryReleased = wasDown && !primaryDown;
    // A new contact can land far from the old pointer position, and that jump must not count as
    // movement.
    pointerDelta = (primary && primary->phase == TouchPhase::Began) ? Vector2::zero : mousePosition - previousPointer;
    pendingPointer = {-1, -1};
    // After the swap pendingTyped holds last frame's text, which is why it is cleared.
    typed.swap(pendingTyped);
    pendingTyped.clear();
    scrollDelta = pendingScroll;
    pendingScroll = Vector2::zero;

    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
        // Tested before keys changes below, so repeated presses of a held key give no further down
        // event.
        keysDown[k] = pendingDown[k] && !keys[k];
        keysUp[k] = pendingUp[k];
        if (pendingDown[k]) keys[k] = true;
        if (pendingUp[k]) keys[k] = false;
        // A key pressed and released between two frames reads as down this frame and up the next.
        if (pendingDown[k] && pendingUp[k]) {
            keys[k] = true;
            keysUp[k] = false;
            // The release stays pending and continue skips the clearing below. A quick tap thus
            // reads down and held in frame 1, then up and not held in frame 2.
            pendingUp[k] = true;
            pendingDown[k] = false;
            continue;
        }
        pendingDown[k] = pendingUp[k] = false;
    }
}

// Held contacts and keys vanish without an Ended phase or an up event.
void Input::Reset() {
    raw.clear();
    touches.clear();
    typed.clear();
    pendingTyped.clear();
    mousePosition = {};
    pendingPointer = {-1, -1};
    pointerDelta = scrollDelta = pendingScroll = {};
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k)
        keys[k] = keysDown[k] = keysUp[k] = pendingDown[k] = pendingUp[k] = false;
    primaryDown = primaryPressed = primaryReleased = false;
    attitude = Quaternion::identity;
    gyroEnabled = gyroAvailable = false;
}

}  // namespace globe
