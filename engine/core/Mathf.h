#pragma once
// Scalar helpers for game code. Angles are in degrees unless a name says otherwise. Nothing here
// throws or asserts: NaN goes through the arithmetic helpers unchanged, and the conversions to int
// saturate (see below).
#include <cmath>
#include <limits>

namespace globe {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float. `x > Epsilon` means "x is positive", it is not a tolerance; use
    // Approximately to compare computed values.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    // An orbit angle brought back by one turn when it lies beyond ±360 degrees, then limited to [min, max].
    static constexpr float ClampAngle(float angle, float min, float max) {
        if (angle < -360) angle += 360;
        if (angle > 360) angle -= 360;
        return Clamp(angle, min, max);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Abs(float f) { return f < 0 ? -f : f; }
    static constexpr int Abs(int i) { return i < 0 ? -i : i; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // 1 for zero and positive values (including -0), -1 for negative ones: callers multiply by it, so
    // it never returns 0.
    static constexpr float Sign(float f) { return f >= 0 ? 1.0f : -1.0f; }

    // t is clamped to 0..1.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    // Wraps t into [0, length). A length of zero or less gives 0.
    static float Repeat(float t, float length);
    // Goes 0 -> length -> 0 as t increases, repeating every 2 * length.
    static float PingPong(float t, float length) {
        float r = Repeat(t, length * 2.0f);
        return length - Abs(r - length);
    }
    // Shortest signed difference target - current, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        return delta > 180.0f ? delta - 360.0f : delta;
    }
    // Interpolates along the shortest way round. The result is a + delta * t, not wrapped, so an
    // animation from 350 to 10 goes 350 .. 360 .. 370 and stays continuous.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    // Moves by at most maxDelta; a negative maxDelta moves away from target.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // Like MoveTowards but the shortest way round; returns target itself once within maxDelta.
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // Eases from `from` to `to` with zero slope at both ends; t is clamped to 0..1.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards target that reaches it in roughly smoothTime seconds and never
    // overshoots. velocity carries state between calls. A deltaTime of zero or less returns current and
    // leaves velocity alone; smoothTime is kept above 0.0001.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);

    // Equal within a relative 1e-6 (or a few denormals near zero).
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // Halves round to the even neighbour (2.5 -> 2, 3.5 -> 4). For all three: NaN gives 0 and values
    // beyond the int range saturate.
    static int RoundToInt(float f) { return ToInt(std::nearbyint(f)); }
    static int FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int CeilToInt(float f) { return ToInt(std::ceil(f)); }

private:
    static int ToInt(float whole);
};

}  // namespace globe
