/*
 * Pinhole intrinsics from a field of view, plus rigid-transform arithmetic on poses. The functions
 * share no state and return new values, leaving the pose they are called on unchanged. The pose
 * functions assume an orthonormal rotation and don't check for it.
 */
#include "ar/Pose.h"

#include <algorithm>
#include <cmath>

namespace globe::ar {

CameraIntrinsics CameraIntrinsics::FromFieldOfView(int width, int height, float horizontalDegrees) {
    CameraIntrinsics k;
    // Bad input returns zero focal lengths, so Valid() is false.
    if (width <= 0 || height <= 0 || horizontalDegrees <= 0 || horizontalDegrees >= 180) return k;
    // Half the width over the tangent of half the angle: 640 pixels at 60 degrees give about 554.
    const float f = 0.5f * static_cast<float>(width) /
                    std::tan(0.5f * horizontalDegrees * 3.14159265358979f / 180.0f);
    k.fx = k.fy = f;
    // Pixel centres lie on whole numbers, so 640 columns centre on 319.5.
    k.cx = 0.5f * static_cast<float>(width - 1);
    k.cy = 0.5f * static_cast<float>(height - 1);
    return k;
}

Pose Pose::Inverse() const {
    Pose inv;
    // The transpose equals the inverse only while the rotation carries no scale or shear.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) inv.rotation[r * 3 + c] = rotation[c * 3 + r];
    for (int r = 0; r < 3; ++r) {
        float sum = 0;
        for (int c = 0; c < 3; ++c) sum += inv.rotation[r * 3 + c] * translation[c];
        inv.translation[r] = -sum;
    }
    return inv;
}

std::array<float, 3> Pose::RotationVector() const {
    const auto r = [&](int i, int j) { return static_cast<double>(rotation[static_cast<std::size_t>(i * 3 + j)]); };
    // Rounding can push the cosine just past 1, where acos would return NaN.
    const double cosine = std::clamp((r(0, 0) + r(1, 1) + r(2, 2) - 1) / 2, -1.0, 1.0);
    const double angle = std::acos(cosine);
    const double ax = r(2, 1) - r(1, 2), ay = r(0, 2) - r(2, 0), az = r(1, 0) - r(0, 1);
    const double sine2 = std::sqrt(ax * ax + ay * ay + az * az);  // 2 sin(angle)
    if (sine2 > 1e-4) {
        const double k = angle / sine2;
        return {static_cast<float>(ax * k), static_cast<float>(ay * k), static_cast<float>(az * k)};
    }
    // Near zero, sin(angle) is almost the angle, so half the differences is already the vector.
    if (cosine > 0) return {static_cast<float>(ax / 2), static_cast<float>(ay / 2), static_cast<float>(az / 2)};
    // Half a turn: the axis is the column of R + I with the largest diagonal entry.
    int k = 0;
    // The largest diagonal avoids a vanishing column: diag(-1, 1, -1) picks k = 1 and yields (0,
    // pi, 0).
    for (int i = 1; i < 3; ++i)
        if (r(i, i) > r(k, k)) k = i;
    double axis[3];
    for (int i = 0; i < 3; ++i) axis[i] = (r(i, k) + (i == k ? 1.0 : 0.0));
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (length <= 0) return {0, 0, 0};
    return {static_cast<float>(axis[0] / length * angle), static_cast<float>(axis[1] / length * angle),
            static_cast<float>(axis[2] / length * angle)};
}

float Pose::Distance() const {
    return std::sqrt(translation[0] * translation[0] + translation[1] * translation[1] +
                     translation[2] * translation[2]);
}

}  // namespace globe::ar
