#include "ar/Pose.h"

#include <cmath>

namespace globe::ar {

CameraIntrinsics CameraIntrinsics::FromFieldOfView(int width, int height, float horizontalDegrees) {
    CameraIntrinsics k;
    if (width <= 0 || height <= 0 || horizontalDegrees <= 0 || horizontalDegrees >= 180) return k;
    const float f = 0.5f * static_cast<float>(width) /
                    std::tan(0.5f * horizontalDegrees * 3.14159265358979f / 180.0f);
    k.fx = k.fy = f;
    k.cx = 0.5f * static_cast<float>(width - 1);
    k.cy = 0.5f * static_cast<float>(height - 1);
    return k;
}

Pose Pose::Inverse() const {
    Pose inv;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) inv.rotation[r * 3 + c] = rotation[c * 3 + r];
    for (int r = 0; r < 3; ++r) {
        float sum = 0;
        for (int c = 0; c < 3; ++c) sum += inv.rotation[r * 3 + c] * translation[c];
        inv.translation[r] = -sum;
    }
    return inv;
}

float Pose::Distance() const {
    return std::sqrt(translation[0] * translation[0] + translation[1] * translation[1] +
                     translation[2] * translation[2]);
}

}  // namespace globe::ar
