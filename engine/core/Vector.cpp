/*
 * Works out lengths, angles, limited steps and projections for the vector types. The functions
 * build on one another: ClampMagnitude scales what Normalized returns, SignedAngle takes its size
 * from Angle and adds a sign, and ProjectOnPlane subtracts what Project finds. None of them keeps
 * state or changes its arguments.
 */
#include "engine/core/Vector.h"

namespace globe {
namespace {

// Below this length a vector has no usable direction.
constexpr float kMinLength = 1e-5f;

}  // namespace

Vector2 Vector2::Normalized() const {
    float length = Magnitude();
    return length > kMinLength ? *this / length : zero;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).Magnitude();
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
    Vector2 delta = target - current;
    float distance = delta.Magnitude();
    // Returning target itself prevents overshoot. The zero test matters when maxDistance is
    // negative: 0 <= -1 fails, and the division below would be 0 / 0.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

// atan2 of the cross and dot products keeps small angles exact, where acos of the dot loses them.
float Vector2::Angle(const Vector2& from, const Vector2& to) {
    float cross = from.x * to.y - from.y * to.x;
    return std::atan2(Mathf::Abs(cross), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    // Comparing squares spares vectors that are already short enough the square root.
    if (v.SqrMagnitude() <= maxLength * maxLength) return v;
    return v.Normalized() * maxLength;
}

Vector3 Vector3::Normalized() const {
    float length = Magnitude();
    return length > kMinLength ? *this / length : zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).Magnitude();
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 delta = target - current;
    float distance = delta.Magnitude();
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // Both atan2 arguments carry the factor |from| * |to|, which cancels, so neither input has to
    // be unit length.
    return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < kMinLength * kMinLength) return zero;
    // Dividing by the squared length makes up for a normal of any length: v (3, 4, 0) on (2, 0, 0)
    // gives 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // What remains after removing the part along the normal; a zero normal leaves v unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    if (v.SqrMagnitude() <= maxLength * maxLength) return v;
    return v.Normalized() * maxLength;
}

Vector4 Vector4::Normalized() const {
    float length = Magnitude();
    return length > kMinLength ? *this / length : zero;
}

}  // namespace globe
