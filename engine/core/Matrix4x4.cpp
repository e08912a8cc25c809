/*
 * Builds, combines and takes apart 4x4 transforms that act on column vectors. Elements lie column
 * by column in m, so the fourth column holds the translation, and in a * b the right-hand matrix
 * acts first. TRS composes the parts of a transform; Rotation and LossyScale recover them from the
 * first three columns. Inverse and Determinant work in double and round to float only at the end.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>
#include <utility>

namespace globe {
namespace {

// |det| relative to the product of the column lengths (the largest it can be for those columns):
// below this the columns are dependent up to float rounding and an inverse would be noise.
constexpr double kSingularRatio = 1e-7;

}  // namespace

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Scaling the rotation's columns equals Translate * Rotate * Scale without the full products:
    // a point is scaled first, then turned, then moved.
    Matrix4x4 r = Rotate(rotation);
    return {r.GetColumn(0) * scale.x, r.GetColumn(1) * scale.y, r.GetColumn(2) * scale.z,
            Vector4(position, 1.0f)};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    Matrix4x4 result;
    result.SetColumn(3, Vector4(offset, 1.0f));
    return result;
}

// Expects a unit quaternion; another length would distort the result. For 90 degrees about z, z
// and w are about 0.7071, so the first column becomes (0, 1, 0): the x axis turns onto y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f},
            {2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f},
            {2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    Matrix4x4 result;
    result(0, 0) = scale.x;
    result(1, 1) = scale.y;
    result(2, 2) = scale.z;
    return result;
}

// The camera looks along -z, and depth maps to -1 at zNear and 1 at zFar. With planes 1 and 3 the
// third row holds -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1. Equal planes or
// a zero aspect would divide by zero.
Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 result = zero;
    result(0, 0) = f / aspect;
    result(1, 1) = f;
    result(2, 2) = (zFar + zNear) / (zNear - zFar);
    result(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Puts -z into w, so the later divide by w shrinks distant things.
    result(3, 2) = -1.0f;
    return result;
}

// Maps the box to -1..1 on each axis, with w left at 1. For left 0 and right 800, x is scaled by
// 0.0025 and shifted by -1, so 800 lands on 1. Opposite bounds must differ.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 result;
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = -2.0f / (zFar - zNear);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

// Gives the local-to-world transform of an object standing at eye and turned towards target, not
// its inverse, the view matrix.
Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    return TRS(eye, Quaternion::LookRotation(target - eye, up), Vector3::one);
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Gauss-Jordan elimination with partial pivoting, in double: a[row][col] holds [this | identity].
    double a[4][8];
    double bound = 1.0;
    for (int col = 0; col < 4; ++col) {
        double sqrLength = 0.0;
        for (int row = 0; row < 4; ++row) {
            a[row][col] = (*this)(row, col);
            a[row][col + 4] = row == col ? 1.0 : 0.0;
            sqrLength += a[row][col] * a[row][col];
        }
        // The product of column lengths is the upper limit of |det|. Judging det against it keeps
        // small scales invertible: a uniform scale of 0.001 has det 1e-9 but also bound 1e-9, a
        // ratio of 1.
        bound *= std::sqrt(sqrLength);
    }
    double det = 1.0;
    for (int col = 0; col < 4; ++col) {
        // Taking the largest entry left in the column avoids dividing by a tiny or zero pivot when
        // a better row exists.
        int pivot = col;
        for (int row = col + 1; row < 4; ++row) {
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        }
        if (pivot != col) {
            std::swap(a[pivot], a[col]);
            // Each row swap flips the determinant's sign.
            det = -det;
        }
        // Must come before the row is scaled, which turns the pivot into 1.
        det *= a[col][col];
        if (a[col][col] == 0.0) return zero;
        double scale = 1.0 / a[col][col];
        for (double& value : a[col]) value *= scale;
        for (int row = 0; row < 4; ++row) {
            if (row == col || a[row][col] == 0.0) continue;
            double factor = a[row][col];
            for (int k = 0; k < 8; ++k) a[row][k] -= factor * a[col][k];
        }
    }
    // Written as a negated "greater than" so that a NaN determinant also gives zero.
    if (!(std::fabs(det) > kSingularRatio * bound)) return zero;
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) result(row, col) = static_cast<float>(a[row][col + 4]);
    }
    return result;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) result.SetColumn(row, GetRow(row));
    return result;
}

float Matrix4x4::Determinant() const {
    // Laplace expansion along the first two rows (2x2 minors), in double.
    auto e = [this](int row, int col) { return double((*this)(row, col)); };
    // The s terms are minors of rows 0 and 1, the c terms those of rows 2 and 3. Each product
    // pairs complementary columns: s0 uses columns 0 and 1, c5 uses 2 and 3.
    double s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    double s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    double s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    double s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    double s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    double s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    double c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    double c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    double c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    double c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    double c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    double c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return static_cast<float>(s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0);
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    Vector4 r = *this * Vector4(point, 1.0f);
    // A point at infinity has no position to divide out, so its x, y and z are returned as they
    // are.
    if (r.w == 0.0f) return Vector3(r);
    return Vector3(r) / r.w;
}

// Skips the bottom row and the divide, so it matches MultiplyPoint only when that row is (0, 0, 0,
// 1), not for a Perspective matrix.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as suits directions and offsets; scale still applies.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Quaternion Matrix4x4::Rotation() const {
    Vector3 forward(GetColumn(2));
    Vector3 up(GetColumn(1));
    // An axis scaled to nothing leaves no direction to look along.
    if (forward.Normalized() == Vector3::zero || up.Normalized() == Vector3::zero)
        return Quaternion::identity;
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::LossyScale() const {
    Vector3 x(GetColumn(0)), y(GetColumn(1)), z(GetColumn(2));
    // A negative triple product means the axes are mirrored. Lengths cannot tell which axis was
    // flipped, so x takes the sign: Scale of (1, -2, 1) reads back as (-1, 2, 1).
    float sign = Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f ? -1.0f : 1.0f;
    return {sign * x.Magnitude(), y.Magnitude(), z.Magnitude()};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    // Each column of b is where b sends a basis vector; a then moves it on.
    for (int col = 0; col < 4; ++col) result.SetColumn(col, a * b.GetColumn(col));
    return result;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return a.GetColumn(0) * v.x + a.GetColumn(1) * v.y + a.GetColumn(2) * v.z + a.GetColumn(3) * v.w;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int col = 0; col < 4; ++col) {
        if (!(a.GetColumn(col) == b.GetColumn(col))) return false;
    }
    return true;
}

}  // namespace globe
