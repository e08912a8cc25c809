/*
 * Converts between points on the ball, frame pixels and positions in an equirectangular picture,
 * keeping no state between calls. Going forward, a globe point is rotated, scaled, moved to the
 * ball's centre and put through the camera matrix; going back, a pixel's ray is cut with the ball
 * and the hit is rotated into the globe frame. Silhouette supplies the outline that ProjectedDisc
 * measures. SphereLookup runs the backward path for a whole image, and its map fits a picture from
 * PadEquirectangular only when both got the same pad.
 */
#include "ar/internal/SphereGeometry.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace globe::ar {
namespace {

constexpr double kPi = 3.14159265358979323846;

// atan2 to about 1e-5 radians (0.003 px of a 2048-wide picture), several times cheaper than the library's.
inline float FastAtan2(float y, float x) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    const float mx = std::max(ax, ay), mn = std::min(ax, ay);
    // The ratio stays within 0..1, where the polynomial holds, and the tiny addend turns 0/0 into
    // 0, so a pole gets longitude 0 rather than NaN.
    const float a = mn / (mx + 1e-30f);
    const float s = a * a;
    float r =
        a *
        (0.99997726f +
         s * (-0.33262347f + s * (0.19354346f + s * (-0.11643287f + s * (0.05265332f + s * -0.01172120f)))));
    // Unfolding goes from octant to quadrant to sign, in that order: y = 1, x = -1 gives pi/4,
    // then 3 pi/4.
    if (ay > ax) r = 1.57079632679f - r;
    if (x < 0) r = 3.14159265359f - r;
    return y < 0 ? -r : r;
}

}  // namespace

cv::Vec3d GlobePoint(double latitudeDeg, double longitudeDeg) {
    const double lat = latitudeDeg * kPi / 180, lon = longitudeDeg * kPi / 180;
    return {std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
}

cv::Point2d LatLon(const cv::Vec3d& d) {
    const double horizontal = std::hypot(d[0], d[2]);
    return {std::atan2(d[1], horizontal) * 180 / kPi, std::atan2(d[0], d[2]) * 180 / kPi};
}

cv::Point2d PicturePosition(const cv::Vec3d& direction, cv::Size picture) {
    const cv::Point2d ll = LatLon(direction);
    // LatLon puts latitude in x and longitude in y. In a 2048 x 1024 picture, 0 N 0 E lands at
    // (1023.5, 511.5), the middle when pixel centres are integers.
    return {(ll.y + 180) / 360 * picture.width - 0.5, (90 - ll.x) / 180 * picture.height - 0.5};
}

bool ProjectGlobePoint(const SphereView& view, const cv::Vec3d& point, cv::Point2d& pixel) {
    const cv::Vec3d p = view.rotation * point * view.radius + view.centre;
    // Only depth is tested, so a point on the ball's far side still projects; a caller that cares
    // must check the facing itself.
    if (p[2] <= 1e-9) return false;
    const cv::Vec3d q = view.camera * p;
    pixel = {q[0] / q[2], q[1] / q[2]};
    return true;
}

std::vector<cv::Point2f> Silhouette(const SphereView& view, int samples) {
    std::vector<cv::Point2f> out;
    const cv::Vec3d c = view.centre;
    const double d2 = c.dot(c), r2 = view.radius * view.radius;
    // The margin keeps the square root below real and the ring from shrinking to a point as the
    // camera nears the surface.
    if (d2 <= r2 * 1.0001 || c[2] <= 0) return out;
    // The tangent cone touches the ball on a circle perpendicular to the line of sight.
    const cv::Vec3d ringCentre = c * (1 - r2 / d2);
    // For radius 1 at distance 2, the ring lies at distance 1.5 with radius 0.866, nearer and
    // smaller than the ball's equator.
    const double ringRadius = view.radius * std::sqrt(1 - r2 / d2);
    const cv::Vec3d axis = c / std::sqrt(d2);
    // Crossing with an axis nearly parallel to the line of sight would give a vector too short to
    // normalise, hence the switch to y.
    cv::Vec3d a = axis.cross(std::abs(axis[0]) < 0.9 ? cv::Vec3d(1, 0, 0) : cv::Vec3d(0, 1, 0));
    a /= cv::norm(a);
    const cv::Vec3d b = axis.cross(a);
    for (int i = 0; i < samples; ++i) {
        const double th = 2 * kPi * i / samples;
        const cv::Vec3d p = ringCentre + ringRadius * (std::cos(th) * a + std::sin(th) * b);
        if (p[2] <= 1e-9) return {};  // the ball reaches behind the camera: no closed outline
        const cv::Vec3d q = view.camera * p;
        out.emplace_back(static_cast<float>(q[0] / q[2]), static_cast<float>(q[1] / q[2]));
    }
    return out;
}

bool ProjectedDisc(const SphereView& view, cv::Point2d& centre, double& radiusPixels) {
    const std::vector<cv::Point2f> outline = Silhouette(view, 32);
    if (outline.empty()) return false;
    const cv::Vec3d q = view.camera * view.centre;
    centre = {q[0] / q[2], q[1] / q[2]};
    double extent = 0;
    // With an even sample count, points half the list apart are opposite on the ring, so 16 pairs
    // cover all 32 samples.
    for (std::size_t i = 0; i < outline.size() / 2; ++i)
        extent = std::max(extent, cv::norm(outline[i] - outline[i + outline.size() / 2]));
    radiusPixels = 0.5 * extent;
    return true;
}

double ShareOfDiscInside(const std::vector<cv::Point2f>& outline, cv::Size frame) {
    if (outline.size() < 3) return 0;
    const double area = std::abs(cv::contourArea(outline));
    if (area <= 0) return 0;
    // Pixel centres are integers, so a 640-wide frame spans -0.5 to 639.5.
    const std::vector<cv::Point2f> box{
        {-0.5f, -0.5f},
        {static_cast<float>(frame.width) - 0.5f, -0.5f},
        {static_cast<float>(frame.width) - 0.5f, static_cast<float>(frame.height) - 0.5f},
        {-0.5f, static_cast<float>(frame.height) - 0.5f}};
    std::vector<cv::Point2f> inside;
    // The last argument makes an outline lying wholly inside the frame count as an intersection.
    const float shared = cv::intersectConvexConvex(outline, box, inside, true);
    return std::clamp(static_cast<double>(shared) / area, 0.0, 1.0);
}

bool SurfaceUnderPixel(const SphereView& view, double x, double y, cv::Vec3d& point, double* facing) {
    const cv::Matx33d& k = view.camera;
    // The ray has depth 1, so s below is the depth of the hit. The camera matrix must have no
    // skew, since that term is not read.
    const cv::Vec3d d((x - k(0, 2)) / k(0, 0), (y - k(1, 2)) / k(1, 1), 1.0);
    const cv::Vec3d& c = view.centre;
    const double a = d.dot(d), b = d.dot(c), cc = c.dot(c) - view.radius * view.radius;
    // From |s d - c| = radius, with the factor 2 cancelled. Radius 1 at depth 3 straight ahead
    // gives a = 1, b = 3, cc = 8, disc = 1 and s = 2, the near surface.
    const double disc = b * b - a * cc;
    if (disc < 0) return false;
    const double s = (b - std::sqrt(disc)) / a;
    if (s <= 0) return false;
    const cv::Vec3d p = s * d;
    const cv::Vec3d n = (p - c) / view.radius;
    point = view.rotation.t() * n;
    if (facing) *facing = -n.dot(p) / cv::norm(p);
    return true;
}

// Repeats SurfaceUnderPixel and PicturePosition in single precision, so a change to either
// convention must be made here too. The ball must lie ahead of the camera, which
// SphereRegistration::Step ensures by asking for the outline first.
void SphereLookup(const SphereView& view, cv::Point2d origin, double scale, cv::Size size, cv::Size picture,
                  int pad, cv::Mat& map, cv::Mat* facing) {
    map.create(size, CV_32FC2);
    if (facing) facing->create(size, CV_32F);
    const cv::Matx33d& k = view.camera;
    const float ifx = static_cast<float>(1 / k(0, 0)), ify = static_cast<float>(1 / k(1, 1));
    const float kcx = static_cast<float>(k(0, 2)), kcy = static_cast<float>(k(1, 2));
    const float cx = static_cast<float>(view.centre[0]), cy = static_cast<float>(view.centre[1]),
                cz = static_cast<float>(view.centre[2]);
    const float r = static_cast<float>(view.radius), ir = 1.0f / r;
    const float cc = cx * cx + cy * cy + cz * cz - r * r;
    // Camera-to-globe rotation (the transpose), row by row.
    const cv::Matx33f rt = cv::Matx33f(view.rotation.t());
    const float uScale = static_cast<float>(picture.width / (2 * kPi)),
                vScale = static_cast<float>(picture.height / kPi);
    const float uOffset = static_cast<float>(picture.width) * 0.5f - 0.5f + static_cast<float>(pad);
    const float vOffset = static_cast<float>(picture.height) * 0.5f - 0.5f + static_cast<float>(pad);
    const float step = static_cast<float>(1 / scale);
    for (int j = 0; j < size.height; ++j) {
        cv::Vec2f* out = map.ptr<cv::Vec2f>(j);
        float* face = facing ? facing->ptr<float>(j) : nullptr;
        // At scale 0.5 the step is 2, so output row 0 samples frame row origin.y + 0.5, midway
        // between the two rows it stands for.
        const float dy =
            (static_cast<float>(origin.y) + (static_cast<float>(j) + 0.5f) * step - 0.5f - kcy) * ify;
        for (int i = 0; i < size.width; ++i) {
            const float dx =
                (static_cast<float>(origin.x) + (static_cast<float>(i) + 0.5f) * step - 0.5f - kcx) * ifx;
            const float a = dx * dx + dy * dy + 1.0f, b = dx * cx + dy * cy + cz;
            const float disc = b * b - a * cc;
            if (disc < 0) {
                // Far outside any padded picture, so cv::remap uses its border value, while a
                // facing of -1 keeps the pixel out of masks that ask for a positive cosine.
                out[i] = cv::Vec2f(-1e4f, -1e4f);
                if (face) face[i] = -1;
                continue;
            }
            const float s = (b - std::sqrt(disc)) / a;
            const float px = s * dx, py = s * dy, pz = s;
            const float nx = (px - cx) * ir, ny = (py - cy) * ir, nz = (pz - cz) * ir;
            const float gx = rt(0, 0) * nx + rt(0, 1) * ny + rt(0, 2) * nz;
            const float gy = rt(1, 0) * nx + rt(1, 1) * ny + rt(1, 2) * nz;
            const float gz = rt(2, 0) * nx + rt(2, 1) * ny + rt(2, 2) * nz;
            const float lon = FastAtan2(gx, gz);
            const float lat = FastAtan2(gy, std::sqrt(gx * gx + gz * gz));
            // Latitude is negated because rows grow southward.
            out[i] = cv::Vec2f(lon * uScale + uOffset, -lat * vScale + vOffset);
            if (face) face[i] = -(nx * px + ny * py + nz * pz) / std::sqrt(px * px + py * py + pz * pz);
        }
    }
}

cv::Mat PadEquirectangular(const cv::Mat& picture, int pad) {
    cv::Mat out(picture.rows + 2 * pad, picture.cols + 2 * pad, picture.type());
    cv::Mat wide;
    cv::copyMakeBorder(picture, wide, 0, 0, pad, pad, cv::BORDER_WRAP);
    wide.copyTo(out(cv::Rect(0, pad, wide.cols, wide.rows)));
    // Across a pole the picture continues upside down, half a turn of longitude away.
    const int half = picture.cols / 2;
    for (int k = 0; k < pad && k < picture.rows; ++k) {
        for (const bool north : {true, false}) {
            const cv::Mat row = picture.row(north ? k : picture.rows - 1 - k);
            cv::Mat turned, padded;
            // Turned before wrapping, so the side padding, corners included, continues the turned
            // row.
            cv::hconcat(row.colRange(half, row.cols), row.colRange(0, half), turned);
            cv::copyMakeBorder(turned, padded, 0, 0, pad, pad, cv::BORDER_WRAP);
            // With pad 8, picture row 0 goes to row 7, touching its own copy at row 8, and row 1
            // to row 6; the south edge mirrors this. Size and type match, so the copy writes into
            // out itself.
            padded.copyTo(out.row(north ? pad - 1 - k : out.rows - pad + k));
        }
    }
    return out;
}

}  // namespace globe::ar
