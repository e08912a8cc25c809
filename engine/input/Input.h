#pragma once
// Touches, pointer, keys and device attitude of the current frame. The backend feeds raw presses,
// moves and releases between frames; at the start of a frame they become touch phases:
// Began (pressed this frame), Moved (moved since last frame), Stationary, Ended (released this frame,
// gone the frame after) and Canceled. On a desktop the mouse is touch 0.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace globe {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // since the previous frame
    float deltaTime = 0;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class KeyCode { None, Escape, Backspace, Home, Return, Space, LeftShift, LeftControl, LeftAlt, F11, Count };

class Input {
public:
    static int TouchCount() { return static_cast<int>(touches.size()); }
    // The touch at `index` in order of first contact; a default touch for an index out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches() { return touches; }

    // The primary pointer: touch 0 while a finger is down, else the last position.
    static Vector2 MousePosition() { return mousePosition; }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MouseScrollDelta() { return scrollDelta; }
    // "Mouse X" / "Mouse Y": the primary pointer's movement this frame, in units of 1/20 of the
    // reference screen height per axis unit (as pointer axes commonly scale); 0 for other names.
    static float GetAxis(std::string_view name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Text typed since the last frame (UTF-8), for input fields; empty when none.
    static const std::string& TypedText() { return typed; }

    static bool GyroEnabled() { return gyroEnabled; }
    static void SetGyroEnabled(bool on) { gyroEnabled = on; }
    // The device's attitude as a rotation (identity when no sensor).
    static Quaternion GyroAttitude() { return attitude; }
    static bool GyroAvailable() { return gyroAvailable; }

    // --- fed by the backends between frames ---
    static void PressTouch(int fingerId, Vector2 position);
    static void MoveTouch(int fingerId, Vector2 position);
    static void ReleaseTouch(int fingerId, Vector2 position, bool canceled = false);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void Scroll(Vector2 delta);
    static void TypeText(std::string_view utf8) { pendingTyped += utf8; }
    static void SetAttitude(const Quaternion& q, bool available = true);
    static void SetPointerPosition(Vector2 position) { pendingPointer = position; }
    // Engine use: turns what was fed since the last frame into this frame's state.
    static void BeginFrame(float deltaTime);
    static void Reset();

private:
    enum class RawState { New, Down, EndNext, Gone };
    struct Raw {
        int fingerId;
        Vector2 position;
        Vector2 lastPosition;
        RawState state = RawState::New;
        bool releaseQueued = false;
        bool canceled = false;
    };
    static inline std::vector<Raw> raw;
    static inline std::vector<Touch> touches;
    static inline Vector2 mousePosition;
    static inline Vector2 pendingPointer{-1, -1};
    static inline Vector2 pointerDelta;
    static inline Vector2 scrollDelta;
    static inline Vector2 pendingScroll;
    static inline bool keys[static_cast<int>(KeyCode::Count)] = {};
    static inline bool keysDown[static_cast<int>(KeyCode::Count)] = {};
    static inline bool keysUp[static_cast<int>(KeyCode::Count)] = {};
    static inline bool pendingDown[static_cast<int>(KeyCode::Count)] = {};
    static inline bool pendingUp[static_cast<int>(KeyCode::Count)] = {};
    static inline bool primaryDown = false, primaryPressed = false, primaryReleased = false;
    static inline std::string typed;
    static inline std::string pendingTyped;
    static inline Quaternion attitude = Quaternion::identity;
    static inline bool gyroEnabled = false;
    static inline bool gyroAvailable = false;
};

}  // namespace globe
