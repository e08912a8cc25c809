#pragma once
// Geometry shared by the tracker and its users, in the camera convention of the tracker: x to the right,
// y down, z forward (out of the lens), pixel coordinates with the centre of the top-left pixel at (0, 0).
#include <array>

namespace globe::ar {

struct Point2 {
    float x = 0;
    float y = 0;
};

// The four corners of a target picture in frame pixels: top-left, top-right, bottom-right, bottom-left.
using Corners = std::array<Point2, 4>;

struct CameraIntrinsics {
    float fx = 0;
    float fy = 0;
    float cx = 0;
    float cy = 0;
    // Radial lens distortion (x_d = x (1 + k1 r^2 + k2 r^4) in normalised coordinates); zero for none.
    float k1 = 0;
    float k2 = 0;

    bool Valid() const { return fx > 0 && fy > 0; }
    bool Distorted() const { return k1 != 0 || k2 != 0; }
    // A pinhole camera with this horizontal field of view (degrees), square pixels, centred principal point.
    static CameraIntrinsics FromFieldOfView(int width, int height, float horizontalDegrees);
};

// Maps a point of the target into the camera: p_camera = rotation * p_target + translation (metres).
// Target frame: origin at the picture's centre, x toward its right edge, y toward its top edge, z out of
// the printed face toward the viewer. rotation is row-major.
struct Pose {
    std::array<float, 9> rotation{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<float, 3> translation{0, 0, 0};

    // The camera's position and orientation in target coordinates (the inverse transform).
    Pose Inverse() const;
    // The rotation as a Rodrigues vector: its direction is the axis, its length the angle in radians.
    std::array<float, 3> RotationVector() const;
    float Distance() const;
};

}  // namespace globe::ar
