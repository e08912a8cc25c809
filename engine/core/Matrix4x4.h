#pragma once
// 4x4 float matrix stored column-major (the OpenGL layout, so Data() uploads as is). Transforms act
// on column vectors: (a * b) * p == a * (b * p). == is approximate, column by column.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace globe {

struct Matrix4x4 {
    // m[column * 4 + row]. Default-constructed matrices are the identity.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static const Matrix4x4 identity, zero;

    // row and col are 0..3 (not checked).
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    const float* Data() const { return m; }
    float* Data() { return m; }

    // Scale first, then rotate, then translate.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // OpenGL projection: view space looks down -z, and -zNear / -zFar map to depth -1 / 1. The renderer
    // builds its view matrix from the left-handed camera by flipping z. zNear must differ from zFar and
    // aspect be non-zero, otherwise the matrix holds infinities.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // OpenGL orthographic projection onto the -1..1 cube, same depth convention as Perspective.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world matrix of something at eye looking at target (left-handed, like TRS with
    // LookRotation): column 2 points from eye to target, column 1 is as close to up as possible.
    static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);

    // General inverse; a singular (or numerically singular) matrix gives the zero matrix.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    // Full projective transform, divided by the resulting w. Points that end up with w == 0 (on the
    // plane of a perspective camera) are returned undivided.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform (ignores the bottom row): faster when the matrix is a TRS.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Rotation and scale only, no translation.
    Vector3 MultiplyVector(const Vector3& vector) const;

    // index 0..3 (not checked).
    constexpr Vector4 GetColumn(int index) const {
        return {m[index * 4], m[index * 4 + 1], m[index * 4 + 2], m[index * 4 + 3]};
    }
    constexpr void SetColumn(int index, const Vector4& column) {
        m[index * 4] = column.x;
        m[index * 4 + 1] = column.y;
        m[index * 4 + 2] = column.z;
        m[index * 4 + 3] = column.w;
    }
    constexpr Vector4 GetRow(int index) const {
        return {m[index], m[4 + index], m[8 + index], m[12 + index]};
    }
    constexpr void SetRow(int index, const Vector4& row) {
        m[index] = row.x;
        m[4 + index] = row.y;
        m[8 + index] = row.z;
        m[12 + index] = row.w;
    }

    // Translation of an affine matrix.
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Rotation of a TRS matrix (from its forward and up columns, so scale does not matter). A zero
    // forward or up column gives the identity.
    Quaternion Rotation() const;
    // Column lengths of a TRS matrix; a mirroring matrix (negative determinant) reports x negative, so
    // TRS(GetPosition(), Rotation(), LossyScale()) rebuilds it. Skew is lost, hence "lossy".
    Vector3 LossyScale() const;
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4::zero, Vector4::zero, Vector4::zero, Vector4::zero};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace globe
