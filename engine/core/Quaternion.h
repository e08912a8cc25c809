#pragma once
// Unit quaternions for rotations in the left-handed space (x right, y up, z forward). A positive
// angle about an axis turns clockwise when looking along the axis from the origin:
// Euler(0, 90, 0) * forward == right, Euler(90, 0, 0) * forward == down, Euler(0, 0, 90) * right == up.
// Euler angles are applied z first, then x, then y. a * b applies b first.
//
// Functions expect unit quaternions unless they say otherwise; degenerate input (zero axes, zero
// vectors, zero quaternions) gives the identity rather than NaN.
#include "engine/core/Vector.h"

namespace globe {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    // Default-constructed quaternions are the identity, not the (invalid) zero quaternion.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    // Each angle in [0, 360). Near the poles (x = 90 or 270, where y and z turn about the same axis)
    // z is reported as 0 and the whole turn goes into y.
    Vector3 EulerAngles() const;
    // angle in [0, 360), axis unit length; the identity gives angle 0 about +x.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // The zero quaternion normalises to the identity.
    Quaternion Normalized() const;

    // z about forward, then x about right, then y about up (degrees).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& angles) { return Euler(angles.x, angles.y, angles.z); }
    // axis need not be unit length; a zero axis gives the identity.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // The rotation that takes direction from onto direction to. Parallel vectors give the identity,
    // opposite ones a half turn about some axis perpendicular to them.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // The rotation whose forward is `forward` and whose up is as close to `up` as possible. A zero
    // forward gives the identity; a forward parallel to up turns forward onto it from the shortest way.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The inverse of any non-zero quaternion (the conjugate for unit ones); zero gives the identity.
    static Quaternion Inverse(const Quaternion& q);
    // Angle in degrees (0..180) of the rotation taking a to b.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc; t is clamped to 0..1 by Slerp and Lerp only.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Cheaper than Slerp: component-wise along the shorter arc, then normalised.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegrees (negative moves away), stopping at to.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    static Quaternion Normalize(const Quaternion& q) { return q.Normalized(); }
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v (q must be unit length).
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + 2w (u x v) + 2 u x (u x v), with u the vector part: fewer operations than q v q*.
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

// Same rotation: q and -q are equal.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}

}  // namespace globe
