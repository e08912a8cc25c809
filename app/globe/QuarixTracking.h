#pragma once
// Starts, stops and restarts image tracking, but only once the user has granted the camera permission
// ("android.permission.CAMERA"); without it, or without an initialised tracker, each does nothing.
namespace globe::app {

class QuarixTracking {
public:
    // True when tracking runs: false without the permission, a tracker or a camera that opens.
    static bool Start();
    static void Stop();
    // Stop, then start again.
    static void Reset();
};

}  // namespace globe::app
