#pragma once
// The geometry of a globe seen by a pinhole camera: points of the globe frame (origin at the centre, +y
// through the north pole, +z through 0 N 0 E, +x through 0 N 90 E, unit radius), where they land in an
// equirectangular picture (longitude -180..180 left to right, latitude 90..-90 top to bottom), the
// outline the ball makes in the frame, and the per-pixel lookup that renders a picture onto the ball.
#include <opencv2/core.hpp>

#include <vector>

namespace globe::ar {

// A ball of `radius` (any unit) whose globe frame maps into the camera as p = rotation * q * radius + centre.
struct SphereView {
    cv::Matx33d camera = cv::Matx33d::eye();  // intrinsics
    cv::Matx33d rotation = cv::Matx33d::eye();
    cv::Vec3d centre{0, 0, 1};
    double radius = 1;
};

cv::Vec3d GlobePoint(double latitudeDeg, double longitudeDeg);
// Latitude and longitude (degrees) of a direction of the globe frame (need not be unit length).
cv::Point2d LatLon(const cv::Vec3d& direction);
// Position in an equirectangular picture of this size, pixel centres at integers.
cv::Point2d PicturePosition(const cv::Vec3d& direction, cv::Size picture);
// Where a point of the globe frame (unit radius) appears in the frame; false behind the camera.
bool ProjectGlobePoint(const SphereView& view, const cv::Vec3d& point, cv::Point2d& pixel);

// The ball's outline in the frame (the tangent cone's circle, sampled), empty when the camera is inside the
// ball or the ball is behind it.
std::vector<cv::Point2f> Silhouette(const SphereView& view, int samples = 48);
// The ball's centre in the frame and its apparent radius (half the outline's longest extent), in pixels.
bool ProjectedDisc(const SphereView& view, cv::Point2d& centre, double& radiusPixels);
// Share of the outline's area inside the frame (0 without an outline).
double ShareOfDiscInside(const std::vector<cv::Point2f>& outline, cv::Size frame);

// The globe point under frame pixel (x, y), unit radius, or false when the ray misses the ball. `facing`
// gets the cosine between the surface normal and the direction toward the camera.
bool SurfaceUnderPixel(const SphereView& view, double x, double y, cv::Vec3d& point,
                       double* facing = nullptr);

// For every pixel of an output of `size` whose pixel (i, j) sits at frame position
// (origin.x + (i + 0.5) / scale - 0.5, origin.y + (j + 0.5) / scale - 0.5): the position in an
// equirectangular picture of `picture` size (offset by `pad` pixels, for a picture padded on every side), or
// (-1e4, -1e4) off the ball, ready for cv::remap; and, when asked, the facing cosine (negative off the ball).
void SphereLookup(const SphereView& view, cv::Point2d origin, double scale, cv::Size size, cv::Size picture,
                  int pad, cv::Mat& map, cv::Mat* facing = nullptr);

// An equirectangular picture padded by `pad` pixels: wrapped across the date line, mirrored at the poles
// (to the other side of the pole), so that lookups near the edges sample the right neighbours.
cv::Mat PadEquirectangular(const cv::Mat& picture, int pad);

}  // namespace globe::ar
