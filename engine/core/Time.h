#pragma once
// The game clock. The engine advances it once at the start of every frame; everything else reads it.
// Scaled time drives frame-task waits and tweens; unscaled time keeps running while the scale is 0.

namespace globe {

namespace detail {
struct Clock {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    long frameCount = 0;
    float timeScale = 1;
};
}  // namespace detail

class Time {
public:
    // Seconds of scaled game time since the previous frame (0 before the first frame).
    static float DeltaTime() { return clock.deltaTime; }
    // Seconds of scaled game time since start.
    static double TimeSinceStart() { return clock.time; }
    static float UnscaledDeltaTime() { return clock.unscaledDeltaTime; }
    static double UnscaledTime() { return clock.unscaledTime; }
    // Frames begun since start; 1 during the first frame.
    static long FrameCount() { return clock.frameCount; }
    static float TimeScale() { return clock.timeScale; }
    // Negative scales are clamped to 0.
    static void SetTimeScale(float scale) { clock.timeScale = scale < 0 ? 0 : scale; }

    // Engine use: begins a frame that lasted `unscaledSeconds` of real (or fixed) time.
    static void BeginFrame(float unscaledSeconds);
    static void Reset();

private:
    static inline detail::Clock clock;
};

}  // namespace globe
