// Sections: [1] the camera path and the ball of each scenario  [2] geometry of a view  [3] rendering
#include "ar/GlobeScene.h"

#include "ar/SampleTarget.h"
#include "ar/internal/ImageConvert.h"
#include "ar/internal/SphereGeometry.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace globe::ar {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kDeg = kPi / 180;
constexpr double kAxisTiltDeg = 23.5;
constexpr double kFps = 30;

// One frame's camera, ball and light. PathAt fills it; GeometryAt turns the angles into poses, and
// drawing and ground truth both start from the same state.
struct ViewState {
    double azimuthDeg = 0;  // camera around the stand, 0 in front of (0 N, 0 E) when unspun
    double elevationDeg = 15;
    double radiusPixels = 140;  // apparent size the camera keeps
    double yawDeg = 0;          // the camera turned off the ball's centre
    double pitchDeg = 0;
    double rollDeg = 0;
    double spinDeg = 0;                 // the ball's turn about its axis
    double spinRate = 0;                // degrees per second
    // Half a frame at 90 degrees per second and 30 frames per second smears the surface by 1.5
    // degrees.
    double exposureFrames = 0;          // shutter open time in frames: motion blur of the spin
    // x is right, y down and z forward: negative y is above, and negative z is on the camera's
    // side of the ball.
    cv::Vec3d light{-0.4, -0.6, -0.7};  // toward the light, camera coordinates
    double specular = 0.12;
    double shininess = 40;
    double gain = 1;
    double noise = 2.5;
    double blur = 0.6;
    bool ring = false;
    double hand = -1;  // where the hand is around the ball (radians), negative without one
};

double Wave(double t, double periods, double phase) {
    return std::sin(2 * kPi * (t * periods + phase));
}

// [1] the camera path and the ball --------------------------------------------------------------------

ViewState PathAt(GlobeScenario scenario, int index, int count, unsigned seed) {
    const double t = static_cast<double>(index) / count;
    const double p = (seed % 89) / 89.0;
    ViewState v;
    v.azimuthDeg = 360 * p + 40 * Wave(t, 1, p);
    v.elevationDeg = 12 + 14 * Wave(t, 1.3, p + 0.2);
    v.radiusPixels = 140 + 30 * Wave(t, 0.9, p + 0.4);
    v.yawDeg = 6 * Wave(t, 1.7, p + 0.1);
    v.pitchDeg = 5 * Wave(t, 2.3, p + 0.7);
    v.rollDeg = 8 * Wave(t, 1.1, p + 0.3);
    // Left alone the ball still turns a little, as a stand's globe does after a touch.
    v.spinRate = 12 * Wave(t, 0.5, p + 0.6);
    // The integral of spinRate over time, so the drawn angle and the reported rate agree; change
    // one and the other must follow. A cycle of 300 frames lasts 10 seconds, which gives a swing
    // of 120 / pi, about 38 degrees, to each side.
    v.spinDeg = 360 * p - 12 * count / kFps / (2 * kPi * 0.5) * std::cos(2 * kPi * (t * 0.5 + p + 0.6));
    // The light wanders up to 54 degrees around its starting turn. Its y stays between -0.8 and
    // -0.2 before scaling, so it shines from above.
    const double lightTurn = 2 * kPi * (p + 0.15 * Wave(t, 1, p));
    v.light = cv::normalize(cv::Vec3d(0.6 * std::cos(lightTurn), -0.5 + 0.3 * std::sin(lightTurn), -0.7));
    switch (scenario) {
        // The two balls without the target share Orbit's path, so for one seed the views differ
        // only in what is printed on the ball.
        case GlobeScenario::Orbit:
        case GlobeScenario::PlainBall:
        case GlobeScenario::OtherBall:
            v.azimuthDeg = 360 * p + 360 * t;
            break;
        case GlobeScenario::Spin: {
            // Up to a quarter turn per second, one way then the other: the integral of the rate below.
            const double periods = 1.5;
            v.spinRate = 90 * Wave(t, periods, p);
            v.spinDeg =
                360 * p - 90 * (count / kFps) / (2 * kPi * periods) * std::cos(2 * kPi * (t * periods + p));
            v.exposureFrames = 0.5;
            v.azimuthDeg = 360 * p + 10 * Wave(t, 1, p);
            break;
        }
        case GlobeScenario::SteadySpin:
            v.spinRate = 90;
            // 3 degrees per frame, a full turn in 120 frames. With the camera held still, the
            // surface's motion comes from the spin alone.
            v.spinDeg = 360 * p + 90 * index / kFps;
            v.exposureFrames = 0.5;
            v.azimuthDeg = 0;
            v.elevationDeg = 10;
            v.radiusPixels = 150;
            v.yawDeg = v.pitchDeg = v.rollDeg = 0;
            break;
        case GlobeScenario::Close:
            v.radiusPixels = 330 + 110 * Wave(t, 1, p);  // 220 to 440: larger than the frame's height
            v.yawDeg = 14 * Wave(t, 1.3, p);
            v.pitchDeg = 10 * Wave(t, 1.9, p + 0.5);
            v.azimuthDeg = 360 * p + 60 * Wave(t, 0.7, p);
            break;
        case GlobeScenario::Far:
            v.radiusPixels = 62 + 6 * Wave(t, 1.2, p);
            v.yawDeg = 18 * Wave(t, 0.8, p);
            v.azimuthDeg = 360 * p + 180 * t;
            break;
        case GlobeScenario::Above:
            // 48 to 76 degrees: short of 90, where GeometryAt could not find the camera's right.
            v.elevationDeg = 62 + 14 * Wave(t, 1, p);
            v.azimuthDeg = 360 * p + 270 * t;
            break;
        case GlobeScenario::Ring:
            v.ring = true;
            v.azimuthDeg = 90 + 120 * Wave(t, 1, p);  // the ring seen from its side crosses the ball
            v.elevationDeg = 10 + 10 * Wave(t, 1.3, p);
            break;
        case GlobeScenario::Hand:
            // The extra turn keeps the angle positive, at least 0.6 turns, because a negative
            // value means no hand.
            v.hand = 2 * kPi * (p + 1 + 0.4 * Wave(t, 0.8, p));
            v.azimuthDeg = 360 * p + 90 * t;
            break;
        case GlobeScenario::Glare:
            v.specular = 1.6;
            v.shininess = 18;
            v.azimuthDeg = 360 * p + 180 * t;
            break;
        case GlobeScenario::Dim:
            v.gain = 0.28 + 0.06 * Wave(t, 1, p);
            v.noise = 3.5;
            v.blur = 0.9;
            v.azimuthDeg = 360 * p + 180 * t;
            break;
        case GlobeScenario::Leave: {
            // A third of the cycle the camera looks away, well past the edge of the frame.
            const double away = std::clamp(1.6 - 4 * std::abs(t - 0.55), 0.0, 1.0);
            // away is 1 from t = 0.40 to 0.70 and reaches 0 at 0.15 and 0.95, which leaves ramps
            // for turning off and back.
            v.yawDeg += 55 * away;
            v.azimuthDeg = 360 * p + 120 * t;
            break;
        }
    }
    return v;
}

// [2] geometry of a view --------------------------------------------------------------------------------

cv::Matx33d RotationAbout(const cv::Vec3d& axis, double degrees) {
    // A Rodrigues vector has the axis as its direction and the angle in radians as its length; the
    // axis may have any length but zero.
    cv::Vec3d r = cv::normalize(axis) * (degrees * kDeg);
    cv::Matx33d m;
    cv::Rodrigues(r, m);
    return m;
}

// The stand tilts the axis toward the front (+z of the room).
cv::Matx33d StandTilt() {
    // A positive turn about x carries the up axis (0, 1, 0) to (0, cos, sin), hence toward +z.
    return RotationAbout({1, 0, 0}, kAxisTiltDeg);
}

// The poses of one view. roomToCamera only rotates, so subtract cameraInRoom from a room point
// before applying it.
struct Geometry {
    cv::Matx33d roomToCamera;
    cv::Vec3d cameraInRoom;
    SphereView ball;  // the ball's globe frame to camera
};

// Places the camera around a ball centred on the room's origin. spinDeg is passed apart from v so
// that DrawBall can pose the ball at several moments of one exposure.
Geometry GeometryAt(const ViewState& v, double spinDeg, double radiusMetres, const cv::Matx33d& camera) {
    Geometry g;
    const double f = camera(0, 0);
    // The silhouette's rays touch the ball, so its radius is f * R / sqrt(D * D - R * R) pixels
    // when centred; this solves for D. With f = 560 and 140 pixels, D is sqrt(17), about 4.12 ball
    // radii. Taking the radius as f * R / D would draw close balls too large.
    const double distance = radiusMetres * std::sqrt(std::pow(f / v.radiusPixels, 2) + 1);
    const double az = v.azimuthDeg * kDeg, el = v.elevationDeg * kDeg;
    g.cameraInRoom =
        distance * cv::Vec3d(std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az));
    const cv::Vec3d forward = cv::normalize(-g.cameraInRoom);
    // The cross product with the room's up vanishes when the camera looks straight down; the
    // scenarios stop at 76 degrees of elevation.
    const cv::Vec3d right = cv::normalize(forward.cross(cv::Vec3d(0, 1, 0)));
    const cv::Vec3d down = forward.cross(right);
    const cv::Matx33d look(right[0], right[1], right[2], down[0], down[1], down[2], forward[0], forward[1],
                           forward[2]);
    // Yaw acts first, then pitch, then roll. They turn the camera in place: the distance stays,
    // and a positive yaw moves the ball left.
    const cv::Matx33d turn = RotationAbout({0, 0, 1}, v.rollDeg) * RotationAbout({1, 0, 0}, v.pitchDeg) *
                             RotationAbout({0, 1, 0}, -v.yawDeg);
    g.roomToCamera = turn * look;
    g.ball.camera = camera;
    // Read from the right: spin about the ball's own axis, lean the axis, then go to the camera.
    // With the first two swapped, the axis itself would circle.
    g.ball.rotation = g.roomToCamera * StandTilt() * RotationAbout({0, 1, 0}, spinDeg);
    g.ball.centre = g.roomToCamera * (-g.cameraInRoom);
    g.ball.radius = radiusMetres;
    return g;
}

cv::Mat DrawRoom(cv::Size size, unsigned seed) {
    cv::RNG rng(seed * 7919u + 5u);
    cv::Mat room(size, CV_8UC3, cv::Scalar(120, 130, 140));
    cv::Mat grain(size.height / 4, size.width / 4, CV_8UC3);
    rng.fill(grain, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(16));
    cv::resize(grain, grain, size, 0, 0, cv::INTER_LINEAR);
    room += grain;
    // Shelves, books, a window, pictures and text: features the tracker must not take for the globe.
    for (int i = 0; i < 90; ++i) {
        const cv::Scalar colour(rng.uniform(20, 235), rng.uniform(20, 235), rng.uniform(20, 235));
        const cv::Point a(rng.uniform(0, size.width), rng.uniform(0, size.height));
        switch (i % 5) {
            case 0:
                cv::rectangle(room, a, a + cv::Point(rng.uniform(20, 160), rng.uniform(20, 120)), colour,
                              cv::FILLED);
                break;
            case 1:
                cv::circle(room, a, rng.uniform(8, 60), colour, cv::FILLED, cv::LINE_AA);
                break;
            case 2:
                cv::line(room, a, a + cv::Point(rng.uniform(-200, 200), rng.uniform(-200, 200)), colour,
                         rng.uniform(1, 6), cv::LINE_AA);
                break;
            case 3:
                for (int k = 0; k < 6; ++k)
                    cv::rectangle(
                        room, a + cv::Point(k * 14, 0), a + cv::Point(k * 14 + 11, rng.uniform(40, 70)),
                        cv::Scalar(rng.uniform(20, 235), rng.uniform(20, 235), rng.uniform(20, 235)),
                        cv::FILLED);
                break;
            default:
                cv::putText(room, "page " + std::to_string(rng.uniform(1, 300)), a, cv::FONT_HERSHEY_PLAIN,
                            rng.uniform(0.8, 2.2), colour, 1, cv::LINE_AA);
        }
    }
    cv::GaussianBlur(room, room, cv::Size(0, 0), 0.8);
    return room;
}

// [3] rendering -----------------------------------------------------------------------------------------

struct PictureLevel {
    cv::Size size;
    cv::Mat padded;
};

std::vector<PictureLevel> Levels(const cv::Mat& picture) {
    std::vector<PictureLevel> out;
    cv::Mat level;
    const int width = std::min(2048, picture.cols);
    // An equirectangular picture spans 360 by 180 degrees, so whatever its shape, it is resampled
    // to 2:1.
    cv::resize(picture, level, cv::Size(width, width / 2), 0, 0, cv::INTER_AREA);
    // Finest first, as DrawBall's search expects; 2048 wide gives six levels down to 64.
    while (level.cols >= 64) {
        out.push_back({level.size(), PadEquirectangular(level, 4)});
        cv::resize(level, level, cv::Size(level.cols / 2, level.rows / 2), 0, 0, cv::INTER_AREA);
    }
    return out;
}

}  // namespace

std::string_view GlobeScenarioName(GlobeScenario s) {
    switch (s) {
        case GlobeScenario::Orbit:
            return "orbit";
        case GlobeScenario::Spin:
            return "spin";
        case GlobeScenario::SteadySpin:
            return "steady spin";
        case GlobeScenario::Close:
            return "close";
        case GlobeScenario::Far:
            return "far";
        case GlobeScenario::Above:
            return "above";
        case GlobeScenario::Ring:
            return "ring";
        case GlobeScenario::Hand:
            return "hand";
        case GlobeScenario::Glare:
            return "glare";
        case GlobeScenario::Dim:
            return "dim";
        case GlobeScenario::Leave:
            return "leave";
        case GlobeScenario::PlainBall:
            return "plain ball";
        case GlobeScenario::OtherBall:
            return "other ball";
    }
    return "unknown";
}

// False for the scenarios whose ball carries another surface; for these TruthFor keeps inView
// false while still giving the ball's pose.
bool ShowsTheGlobe(GlobeScenario s) {
    return s != GlobeScenario::PlainBall && s != GlobeScenario::OtherBall;
}

struct GlobeScene::Impl {
    GlobeSceneOptions options;
    CameraIntrinsics intrinsics;
    cv::Matx33d camera;
    std::vector<PictureLevel> levels;
    cv::Mat room;

    ViewState View(int index) const {
        const int n = std::max(1, options.frameCount);
        return PathAt(options.scenario, ((index % n) + n) % n, n, options.seed);
    }
    double Radius() const { return 0.5 * options.diameterMetres; }

    GlobeFrameTruth TruthFor(const ViewState& v) const {
        GlobeFrameTruth truth;
        // Uses the spin at the middle of the exposure, on which DrawBall centres its samples.
        const Geometry g = GeometryAt(v, v.spinDeg, Radius(), camera);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                truth.pose.rotation[static_cast<std::size_t>(i * 3 + j)] =
                    static_cast<float>(g.ball.rotation(i, j));
            truth.pose.translation[static_cast<std::size_t>(i)] = static_cast<float>(g.ball.centre[i]);
        }
        cv::Point2d centre;
        double radius = 0;
        truth.globeShown = ShowsTheGlobe(options.scenario);
        truth.spinDegreesPerSecond = static_cast<float>(v.spinRate);
        // The pose, globeShown and the spin rate are set by now; without a projected disc the
        // remaining fields keep their defaults.
        if (!ProjectedDisc(g.ball, centre, radius)) return truth;
        truth.centre = {static_cast<float>(centre.x), static_cast<float>(centre.y)};
        truth.radiusPixels = static_cast<float>(radius);
        const std::vector<cv::Point2f> outline = Silhouette(g.ball);
        truth.visibleShare = ShareOfDiscInside(outline, {options.width, options.height});
        // Close up, a ball can fill the frame with less than half of its disc showing. At radius
        // 440 in 640 x 480, a visible share of 0.4 still covers 0.79 of the frame.
        const double frameCovered =
            truth.visibleShare * kPi * radius * radius / (options.width * options.height);
        truth.inView = truth.globeShown && (truth.visibleShare >= 0.5 || frameCovered >= 0.5);
        return truth;
    }

    void DrawBall(cv::Mat& frame, const ViewState& v) const;
    void DrawRing(cv::Mat& frame, const Geometry& g, bool frontOnly) const;
    void DrawHand(cv::Mat& frame, const GlobeFrameTruth& t, double where) const;
};

GlobeScene::GlobeScene(const Image& picture, const GlobeSceneOptions& options)
    : impl(std::make_unique<Impl>()) {
    Impl& m = *impl;
    m.options = options;
    m.options.width = std::max(16, options.width);
    m.options.height = std::max(16, options.height);
    m.options.frameCount = std::max(1, options.frameCount);
    m.intrinsics =
        CameraIntrinsics::FromFieldOfView(m.options.width, m.options.height, options.fieldOfViewDegrees);
    m.camera = cv::Matx33d(m.intrinsics.fx, 0, m.intrinsics.cx, 0, m.intrinsics.fy, m.intrinsics.cy, 0, 0, 1);
    cv::Mat base;
    if (options.scenario == GlobeScenario::PlainBall) {
        base = cv::Mat(256, 512, CV_8UC3, cv::Scalar(205, 175, 120));
    } else if (options.scenario == GlobeScenario::OtherBall) {
        // The clone is made before the temporary Image is destroyed at the end of the statement; a
        // bare wrap would point at freed pixels.
        base = WrapImage(DrawSampleTarget(2048, 1024, options.seed + 101)).clone();
    } else {
        base = WrapImage(picture).clone();
        if (base.empty()) base = WrapImage(DrawSampleTarget(2048, 1024, 7)).clone();
    }
    if (base.channels() == 1) cv::cvtColor(base, base, cv::COLOR_GRAY2BGR);
    if (base.channels() == 4) cv::cvtColor(base, base, cv::COLOR_BGRA2BGR);
    m.levels = Levels(base);
    m.room = DrawRoom(cv::Size(m.options.width * 4, m.options.height * 3 / 2), options.seed);
}

GlobeScene::~GlobeScene() = default;

const GlobeSceneOptions& GlobeScene::Options() const {
    return impl->options;
}
CameraIntrinsics GlobeScene::Intrinsics() const {
    return impl->intrinsics;
}
GlobeFrameTruth GlobeScene::Truth(int frameIndex) const {
    return impl->TruthFor(impl->View(frameIndex));
}

void GlobeScene::Impl::DrawBall(cv::Mat& frame, const ViewState& v) const {
    // A ball that barely turns would give five nearly equal views, so one is enough.
    const int samples = v.exposureFrames > 0 && std::abs(v.spinRate) > 1 ? 5 : 1;
    // Spin does not move the silhouette, so this one outline and centre serve the samples too.
    const Geometry first = GeometryAt(v, v.spinDeg, Radius(), camera);
    const std::vector<cv::Point2f> outline = Silhouette(first.ball);
    if (outline.empty()) return;
    // Two pixels of margin leave room for the soft rim; the intersection then clips to the frame,
    // and may be empty when the camera looks away.
    const cv::Rect box = (cv::boundingRect(outline) + cv::Size(4, 4) - cv::Point(2, 2)) &
                         cv::Rect(0, 0, frame.cols, frame.rows);
    if (box.area() <= 0) return;
    cv::Point2d centre;
    double radius = 0;
    ProjectedDisc(first.ball, centre, radius);
    // The finest level without more picture pixels than frame pixels: a lens does not alias.
    const PictureLevel* level = &levels.back();
    // At the disc's centre a full circle of longitude would span 2 * pi * radius pixels. Radius
    // 140 allows about 1012, so 1024 is refused and 512 used. The coarsest level remains when none
    // fits.
    for (const PictureLevel& l : levels)
        if (l.size.width <= 2 * kPi * radius * 1.15) {
            level = &l;
            break;
        }

    cv::Mat colour(box.size(), CV_32FC3, cv::Scalar::all(0));
    cv::Mat map, sampled, sampledF;
    const cv::Vec3d& c = first.ball.centre;
    // cc is the constant term of the ray and ball equation, a * s * s - 2 * b * s + cc = 0, the
    // same for every pixel.
    const double r = Radius(), cc = c.dot(c) - r * r;
    const cv::Vec3d light = cv::normalize(v.light);
    for (int s = 0; s < samples; ++s) {
        // The shutter stays open while the ball turns: average views across the exposure.
        const double at =
            samples == 1 ? 0 : (static_cast<double>(s) / (samples - 1) - 0.5) * v.exposureFrames;
        // Offsets run from -0.25 to 0.25 of a frame for half a frame's exposure, or 0.75 degrees
        // each way at 90 degrees per second.
        const Geometry g = GeometryAt(v, v.spinDeg + v.spinRate * at / kFps, Radius(), camera);
        // 4 is the padding that Levels added; the two must match, since map addresses the padded
        // picture.
        SphereLookup(g.ball, cv::Point2d(box.x, box.y), 1, box.size(), level->size, 4, map);
        cv::remap(level->padded, sampled, map, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
        sampled.convertTo(sampledF, CV_32FC3);
        colour += sampledF;
    }
    colour *= 1.0 / samples;

    for (int y = 0; y < box.height; ++y) {
        cv::Vec3b* out = frame.ptr<cv::Vec3b>(box.y + y);
        const cv::Vec3f* albedo = colour.ptr<cv::Vec3f>(y);
        for (int x = 0; x < box.width; ++x) {
            const double px = box.x + x, py = box.y + y;
            const cv::Vec3d d((px - camera(0, 2)) / camera(0, 0), (py - camera(1, 2)) / camera(1, 1), 1);
            const double a = d.dot(d), b = d.dot(c);
            // The ray's closest distance to the ball's centre is sqrt(|c|^2 - b^2 / a); less r, it
            // is negative inside the rim.
            const double missBy = std::sqrt(std::max(0.0, cc + r * r - b * b / a)) - r;  // metres off the rim
            const double pixelSize = std::sqrt(c.dot(c)) / camera(0, 0);
            // 1 from half a pixel inside the rim, 0.5 on it, 0 from half a pixel outside.
            const double alpha = std::clamp(0.5 - missBy / pixelSize, 0.0, 1.0);
            if (alpha <= 0) continue;
            // Rim pixels can just miss the ball, which makes this negative; 0 then takes the ray's
            // closest point.
            const double disc = std::max(0.0, b * b - a * cc);
            // The smaller root is the near side of the ball, the one the camera sees.
            const cv::Vec3d p = (b - std::sqrt(disc)) / a * d;
            const cv::Vec3d n = (p - c) / r;
            const cv::Vec3d view = cv::normalize(-p);
            const double diffuse = std::max(0.0, n.dot(light));
            // Blinn-Phong highlight, strongest where the normal halves the angle between light and
            // camera.
            const double spec =
                v.specular * std::pow(std::max(0.0, n.dot(cv::normalize(light + view))), v.shininess);
            const double shade = 0.35 + 0.75 * diffuse;
            for (int k = 0; k < 3; ++k) {
                const double lit = albedo[x][k] * shade + 255 * spec;
                out[box.x + x][k] = cv::saturate_cast<uchar>(alpha * lit + (1 - alpha) * out[box.x + x][k]);
            }
        }
    }
}

void GlobeScene::Impl::DrawRing(cv::Mat& frame, const Geometry& g, bool frontOnly) const {
    // The meridian ring stands in the plane of the axis and the room's x; it never spins.
    const cv::Vec3d axis = StandTilt() * cv::Vec3d(0, 1, 0), across(1, 0, 0);
    const double ringRadius = 1.1 * Radius();
    cv::Point2d centre;
    double radius = 0;
    ProjectedDisc(g.ball, centre, radius);
    const int thickness = std::max(2, static_cast<int>(0.07 * radius));
    const int n = 180;
    auto at = [&](int i) {
        const double th = 2 * kPi * i / n;
        return g.roomToCamera * (ringRadius * (std::cos(th) * axis + std::sin(th) * across) - g.cameraInRoom);
    };
    for (int i = 0; i < n; ++i) {
        const cv::Vec3d a = at(i), b = at(i + 1);
        // The projection divides by z, so segments at or behind the camera are left out.
        if (a[2] <= 0.01 || b[2] <= 0.01) continue;
        const cv::Vec3d mid = 0.5 * (a + b);
        // A segment farther from the camera than the ball's centre counts as the back half.
        const bool behind = mid.dot(mid) > g.ball.centre.dot(g.ball.centre);
        if (frontOnly && behind) continue;
        const cv::Vec3d pa = camera * a, pb = camera * b;
        cv::line(frame, cv::Point2d(pa[0] / pa[2], pa[1] / pa[2]), cv::Point2d(pb[0] / pb[2], pb[1] / pb[2]),
                 cv::Scalar(40, 140, 190), thickness, cv::LINE_AA);
    }
}

void GlobeScene::Impl::DrawHand(cv::Mat& frame, const GlobeFrameTruth& t, double where) const {
    // A palm at the rim with four fingers reaching over the ball: about a quarter of it hidden.
    const double r = t.radiusPixels;
    const cv::Point2d centre(t.centre.x, t.centre.y);
    // Image y runs down, so the angle grows clockwise from the right; side runs along the rim.
    const cv::Point2d out(std::cos(where), std::sin(where)), side(-out.y, out.x);
    const cv::Point2d palm = centre + out * (1.05 * r);
    const cv::Scalar skin(125, 160, 215);
    cv::ellipse(frame, palm,
                cv::Size(std::max(3, static_cast<int>(0.42 * r)), std::max(3, static_cast<int>(0.32 * r))),
                std::atan2(side.y, side.x) * 180 / kPi, 0, 360, skin, cv::FILLED, cv::LINE_AA);
    for (int k = 0; k < 4; ++k) {
        const double offset = (k - 1.5) * 0.19 * r;
        const cv::Point2d base = palm + side * offset;
        // Inner fingers are 0.51 r long and outer ones 0.43 r; the inner tips end about 0.55 r
        // from the ball's centre.
        const cv::Point2d tip = base - out * ((0.55 - 0.08 * std::abs(k - 1.5)) * r);
        cv::line(frame, base, tip, skin * 0.93, std::max(2, static_cast<int>(0.15 * r)), cv::LINE_AA);
    }
}

Image GlobeScene::Render(int frameIndex, GlobeFrameTruth* truth) const {
    const Impl& m = *impl;
    const ViewState v = m.View(frameIndex);
    const GlobeFrameTruth t = m.TruthFor(v);
    if (truth) *truth = t;
    const cv::Size size(m.options.width, m.options.height);
    // The room turns past as the camera goes round the stand.
    const int maxX = m.room.cols - size.width, maxY = m.room.rows - size.height;
    // 720 keeps fmod's argument positive for the negative azimuths some paths reach, so turn lies
    // in 0 to 1.
    const double turn = std::fmod(v.azimuthDeg + v.yawDeg + 720, 360) / 360;
    const int x = std::clamp(static_cast<int>(turn * maxX), 0, maxX);
    const int y = std::clamp(static_cast<int>(maxY / 2 + v.elevationDeg * 2), 0, maxY);
    cv::Mat frame = m.room(cv::Rect(x, y, size.width, size.height)).clone();

    const Geometry g = GeometryAt(v, v.spinDeg, m.Radius(), m.camera);
    // The whole ring goes under the ball and its front half is drawn again on top, so the ball
    // hides just the back part.
    if (v.ring) m.DrawRing(frame, g, false);
    m.DrawBall(frame, v);
    if (v.ring) m.DrawRing(frame, g, true);
    // Drawn after the ball, which it covers; DrawHand scales by the radius, so it needs a positive
    // one.
    if (v.hand >= 0 && t.radiusPixels > 0) m.DrawHand(frame, t, v.hand);

    if (v.blur > 0.3) cv::GaussianBlur(frame, frame, cv::Size(0, 0), v.blur);
    cv::Mat lit;
    frame.convertTo(lit, CV_16SC3, v.gain, 0);
    cv::Mat noise(size, CV_16SC3);
    cv::RNG rng(m.options.seed * 1000003u + static_cast<unsigned>(frameIndex) * 7u + 13u);
    rng.fill(noise, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(v.noise));
    lit += noise;
    lit.convertTo(frame, CV_8UC3);
    return FromMat(frame);
}

}  // namespace globe::ar
