// Sections: [1] the camera path of each scenario  [2] geometry of a view  [3] rendering
#include "ar/DemoScene.h"

#include "ar/SampleTarget.h"
#include "ar/internal/ImageConvert.h"
#include "ar/internal/QuadGeometry.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace globe::ar {
namespace {

constexpr double kPi = 3.14159265358979;

// The part of a frame that changes along the cycle. PathAt fills it, TruthFor turns it into ground
// truth and Render into pixels, so both describe the same view.
struct ViewState {
    double distance = 1.6;  // target widths
    double tiltDeg = 0;
    double tiltAxisDeg = 0;
    double rollDeg = 0;
    double offsetX = 0;  // target centre off the optical axis, in target widths
    double offsetY = 0;
    double blur = 0.5;
    double noise = 2;
    double gain = 1;
    double occlusion = -1;  // position of the occluder across the target, -1 for none
    bool targetPresent = true;
};

// periods counts full swings over one cycle and phase is in turns, not radians: phase 0.25 starts
// at the crest.
double Wave(double t, double periods, double phase) { return std::sin(2 * kPi * (t * periods + phase)); }

// [1] the camera path ----------------------------------------------------------------------------------

ViewState PathAt(DemoScenario scenario, double t, unsigned seed) {
    // Turns the seed into a phase from 0 to 96/97, so seeds 97 apart share a path, though not
    // their clutter or noise.
    const double p = (seed % 97) / 97.0;
    ViewState v;
    // The path the scenarios start from: roll within 12 degrees, tilt 8 to 32 degrees, distance
    // 1.4 to 2.0 widths. A case below replaces only the values it assigns.
    v.rollDeg = 12 * Wave(t, 1.3, p);
    v.offsetX = 0.12 * Wave(t, 1.7, p + 0.2);
    v.offsetY = 0.08 * Wave(t, 2.1, p + 0.5);
    v.tiltAxisDeg = 90 * Wave(t, 0.7, p);
    v.tiltDeg = 20 + 12 * Wave(t, 1.1, p + 0.3);
    v.distance = 1.7 + 0.3 * Wave(t, 0.9, p + 0.1);
    switch (scenario) {
        case DemoScenario::Tour: {
            v.distance = 1.9 + 0.8 * Wave(t, 1.0, p);
            v.tiltDeg = 30 + 22 * Wave(t, 1.5, p + 0.6);
            v.blur = 0.6 + 0.4 * (0.5 + 0.5 * Wave(t, 3, p));
            v.noise = 3;
            v.gain = 0.85 + 0.25 * Wave(t, 0.8, p + 0.4);
            // Once per cycle the camera swings away from the print and back.
            const double away = std::clamp((std::abs(t - 0.8) < 0.1) ? 1.0 - std::abs(t - 0.8) / 0.1 : 0.0, 0.0, 1.0);
            // away climbs from 0 at t = 0.7 to 1 at 0.8 and falls to 0 at 0.9. Doubling and
            // capping it holds the full swing from 0.75 to 0.85, frames 225 to 255 of 300.
            v.offsetX += 2.5 * std::min(1.0, 2.0 * away);
            break;
        }
        case DemoScenario::Tilt:
            v.tiltDeg = 35 - 35 * std::cos(2 * kPi * t);  // 0 up to 70 and back
            // The axis makes one and a half turns per cycle. At t = 0 and 1 the tilt is 0, where
            // the axis has no effect, so ending half a turn off does not show at the wrap.
            v.tiltAxisDeg = 360 * t * 1.5;
            v.distance = 1.5 + 0.2 * Wave(t, 2, p);
            break;
        case DemoScenario::Distance:
            v.distance = 3.5 - 2.7 * std::cos(2 * kPi * t);  // 0.8 up to 6.2 widths
            v.tiltDeg = 15 + 10 * Wave(t, 2, p);
            v.offsetX *= 0.5;
            v.offsetY *= 0.5;
            break;
        case DemoScenario::BlurNoise:
            v.blur = 0.4 + 2.4 * (0.5 - 0.5 * std::cos(2 * kPi * t));
            v.noise = 2 + 12 * (0.5 - 0.5 * std::cos(2 * kPi * t));
            break;
        case DemoScenario::Light:
            v.gain = 0.95 - 0.7 * std::cos(2 * kPi * t * 1.5);  // 0.25 (dim) up to 1.65 (bright)
            v.noise = 3;
            break;
        case DemoScenario::Occlusion:
            // Two passes per cycle, each from -1.2 to 1.2 in half target widths from the centre; t
            // = 0.25 gives 0, right over the middle.
            v.occlusion = 2.4 * std::fmod(t * 2, 1.0) - 1.2;
            break;
        case DemoScenario::Absent:
            v.targetPresent = false;
            v.offsetX *= 4;
            v.offsetY *= 4;
            break;
    }
    return v;
}

// [2] geometry of a view -------------------------------------------------------------------------------

cv::Matx33d Rotation(const ViewState& v) {
    const double a = v.tiltAxisDeg * kPi / 180, th = v.tiltDeg * kPi / 180, r = v.rollDeg * kPi / 180;
    // Rodrigues rotation about the in-plane axis (cos a, sin a, 0), then a roll about the optical axis.
    const cv::Vec3d axis(std::cos(a), std::sin(a), 0);
    // Cross-product matrix of the axis. The formula below needs a unit axis, which the cosine and
    // sine of one angle give.
    const cv::Matx33d kx(0, -axis[2], axis[1], axis[2], 0, -axis[0], -axis[1], axis[0], 0);
    const cv::Matx33d tilt = cv::Matx33d::eye() + std::sin(th) * kx + (1 - std::cos(th)) * (kx * kx);
    const cv::Matx33d roll(std::cos(r), -std::sin(r), 0, std::sin(r), std::cos(r), 0, 0, 0, 1);
    // Roll comes last, so it turns the view about the optical axis without changing the angle
    // between target and camera.
    return roll * tilt;
}

// Where the corners of a 1-wide target (picture x right, y down) appear for this view.
Quad ProjectCorners(const ViewState& v, double aspect, const CameraIntrinsics& k) {
    const cv::Matx33d r = Rotation(v);
    // Half the frame's width at the target's distance, in target widths. Scaling by it makes the
    // offsets shares of the frame's width: offsetX 0.12 puts the centre at 1.24 * cx at any
    // distance.
    const double halfView = v.distance * k.cx / k.fx;
    const cv::Vec3d t(v.offsetX * halfView * 2, v.offsetY * halfView * 2, v.distance);
    const double hw = 0.5, hh = 0.5 * aspect;
    // Top left, top right, bottom right, bottom left as in the picture. Render pairs these with
    // its edges by index, so both orders must change together.
    const cv::Vec3d local[4] = {{-hw, -hh, 0}, {hw, -hh, 0}, {hw, hh, 0}, {-hw, hh, 0}};
    Quad q;
    for (std::size_t i = 0; i < 4; ++i) {
        // The division needs corners in front of the camera: for a 4:3 picture they lie 0.625
        // widths from the centre, under the smallest distance of 0.8.
        const cv::Vec3d c = r * local[i] + t;
        q[i] = cv::Point2f(static_cast<float>(k.fx * c[0] / c[2] + k.cx), static_cast<float>(k.fy * c[1] / c[2] + k.cy));
    }
    return q;
}

cv::Mat DrawTable(cv::Size size, unsigned seed) {
    cv::RNG rng(seed * 7919u + 3u);
    cv::Mat table(size, CV_8UC3, cv::Scalar(90, 110, 130));
    cv::Mat grain(size.height / 4, size.width / 4, CV_8UC3);
    // Unsigned pixels clip negative samples to 0, so the grain only brightens. Drawn at quarter
    // size, it enlarges to blotches of about four pixels.
    rng.fill(grain, cv::RNG::NORMAL, cv::Scalar(0, 0, 0), cv::Scalar(18, 18, 18));
    cv::resize(grain, grain, size, 0, 0, cv::INTER_LINEAR);
    table += grain;
    // Clutter: books, cups, pens and scraps of printed text, so that the tracker has wrong features to reject.
    for (int i = 0; i < 40; ++i) {
        // The shapes share one generator, so adding or reordering a draw changes the shapes after
        // it.
        const cv::Scalar colour(rng.uniform(20, 235), rng.uniform(20, 235), rng.uniform(20, 235));
        const cv::Point a(rng.uniform(0, size.width), rng.uniform(0, size.height));
        switch (i % 4) {
            case 0:
                cv::rectangle(table, a, a + cv::Point(rng.uniform(20, 160), rng.uniform(20, 120)), colour, cv::FILLED);
                break;
            case 1:
                cv::circle(table, a, rng.uniform(8, 60), colour, cv::FILLED, cv::LINE_AA);
                break;
            case 2:
                cv::line(table, a, a + cv::Point(rng.uniform(-200, 200), rng.uniform(-200, 200)), colour,
                         rng.uniform(1, 6), cv::LINE_AA);
                break;
            default:
                cv::putText(table, "notes p." + std::to_string(rng.uniform(1, 300)), a, cv::FONT_HERSHEY_PLAIN,
                            rng.uniform(0.8, 2.2), colour, 1, cv::LINE_AA);
        }
    }
    cv::GaussianBlur(table, table, cv::Size(0, 0), 0.8);
    return table;
}

}  // namespace

// [3] rendering ----------------------------------------------------------------------------------------

struct DemoScene::Impl {
    DemoSceneOptions options;
    CameraIntrinsics camera;
    std::vector<cv::Mat> mipmaps;  // the picture at 1, 1/2, 1/4 ... for alias-free warping
    cv::Mat table;
    double aspect = 1;

    ViewState View(int index) const {
        const int n = std::max(1, options.frameCount);
        // % keeps the sign in C++, so n is added before the second one: -1 of 300 becomes 299.
        const int wrapped = ((index % n) + n) % n;
        return PathAt(options.scenario, static_cast<double>(wrapped) / n, options.seed);
    }

    DemoFrameTruth TruthFor(const ViewState& v) const {
        DemoFrameTruth truth;
        const Quad q = ProjectCorners(v, aspect, camera);
        for (std::size_t i = 0; i < 4; ++i) truth.corners[i] = {q[i].x, q[i].y};
        truth.visibleShare = v.targetPresent ? ShareInside(q, {options.width, options.height}) : 0;
        // The occluder covers at most about a third of the target: it stays findable, and counts as in view.
        truth.inView = v.targetPresent && truth.visibleShare >= 0.5;
        truth.tiltDegrees = static_cast<float>(v.tiltDeg);
        truth.distanceWidths = static_cast<float>(v.distance);
        return truth;
    }
};

DemoScene::DemoScene(const Image& picture, const DemoSceneOptions& options) : impl(std::make_unique<Impl>()) {
    impl->options = options;
    impl->options.width = std::max(16, options.width);
    impl->options.height = std::max(16, options.height);
    impl->camera = CameraIntrinsics::FromFieldOfView(impl->options.width, impl->options.height,
                                                     options.fieldOfViewDegrees);
    cv::Mat base = WrapImage(picture);
    // The sample must outlive `base`, which only wraps its pixels.
    Image sample;
    if (base.empty()) {
        sample = DrawSampleTarget(800, 600, options.seed);
        base = WrapImage(sample);
    }
    if (base.channels() == 1) cv::cvtColor(base, base, cv::COLOR_GRAY2BGR);
    if (base.channels() == 4) cv::cvtColor(base, base, cv::COLOR_BGRA2BGR);
    impl->aspect = static_cast<double>(base.rows) / base.cols;
    // The copy frees the scene from the caller's picture and from sample, which dies with the
    // constructor.
    impl->mipmaps.push_back(base.clone());
    // A picture of 800 x 600 gives six levels, the last 25 x 19.
    while (impl->mipmaps.back().cols > 32 && impl->mipmaps.back().rows > 32) {
        cv::Mat half;
        cv::resize(impl->mipmaps.back(), half, cv::Size(), 0.5, 0.5, cv::INTER_AREA);
        impl->mipmaps.push_back(half);
    }
    impl->table = DrawTable(cv::Size(impl->options.width * 3 / 2, impl->options.height * 3 / 2), options.seed);
}

DemoScene::~DemoScene() = default;

const DemoSceneOptions& DemoScene::Options() const { return impl->options; }
CameraIntrinsics DemoScene::Intrinsics() const { return impl->camera; }
DemoFrameTruth DemoScene::Truth(int frameIndex) const { return impl->TruthFor(impl->View(frameIndex)); }

Image DemoScene::Render(int frameIndex, DemoFrameTruth* truth) const {
    const Impl& m = *impl;
    const ViewState v = m.View(frameIndex);
    const DemoFrameTruth t = m.TruthFor(v);
    if (truth) *truth = t;
    const cv::Size size(m.options.width, m.options.height);

    // The table pans with the camera (a flat background far enough that only translation shows).
    const int maxX = m.table.cols - size.width, maxY = m.table.rows - size.height;
    // The crop moves against the offset, so table and target shift the same way in the frame. The
    // clamp keeps it inside the table: at 640 wide, Tour's swing asks for about 160 - 300 and gets
    // 0.
    const int x = std::clamp(static_cast<int>(maxX / 2 - v.offsetX * 120), 0, maxX);
    const int y = std::clamp(static_cast<int>(maxY / 2 - v.offsetY * 120), 0, maxY);
    // Without the clone, drawing would mark the shared table for later frames.
    cv::Mat frame = m.table(cv::Rect(x, y, size.width, size.height)).clone();

    if (v.targetPresent) {
        Quad q;
        for (std::size_t i = 0; i < 4; ++i) q[i] = {t.corners[i].x, t.corners[i].y};
        const double seen = LongestSide(q) / std::max(m.mipmaps[0].cols, m.mipmaps[0].rows);
        // Takes the smallest level that still has at least the frame's resolution: seen = 0.3
        // stops at the half-size level, as 0.25 would be too coarse.
        std::size_t level = 0;
        while (level + 1 < m.mipmaps.size() && std::pow(0.5, static_cast<double>(level + 1)) >= seen) ++level;
        const cv::Mat& picture = m.mipmaps[level];
        const float w = static_cast<float>(picture.cols), h = static_cast<float>(picture.rows);
        // Pixel centres sit at whole coordinates, so the picture's outer edge runs from -0.5 to w
        // - 0.5. This keeps the corners in place whichever level is used.
        const cv::Point2f edges[4] = {{-0.5f, -0.5f}, {w - 0.5f, -0.5f}, {w - 0.5f, h - 0.5f}, {-0.5f, h - 0.5f}};
        const cv::Mat homography = cv::getPerspectiveTransform(edges, q.data());
        cv::Mat warped, mask;
        cv::warpPerspective(picture, warped, homography, size, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
        cv::Mat ones(picture.size(), CV_8U, cv::Scalar(255));
        cv::Mat expanded;
        cv::copyMakeBorder(ones, expanded, 1, 1, 1, 1, cv::BORDER_CONSTANT, cv::Scalar(0));
        // The mask is warped with a one-pixel frame so its edge is anti-aliased like the picture's.
        const cv::Mat shift = (cv::Mat_<double>(3, 3) << 1, 0, 1, 0, 1, 1, 0, 0, 1);
        // The picture's pixel (0, 0) is (1, 1) in the framed mask; shift.inv() undoes that before
        // the homography.
        cv::warpPerspective(expanded, mask, homography * shift.inv(), size, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
        cv::Mat alpha;
        mask.convertTo(alpha, CV_32F, 1.0 / 255);
        cv::cvtColor(alpha, alpha, cv::COLOR_GRAY2BGR);
        cv::Mat f, p;
        frame.convertTo(f, CV_32FC3);
        warped.convertTo(p, CV_32FC3);
        f = f.mul(cv::Scalar::all(1) - alpha) + p.mul(alpha);
        f.convertTo(frame, CV_8UC3);

        if (v.occlusion > -1.1 && v.occlusion < 1.1) {
            // A hand-sized blob crossing the target, covering up to about a third of it.
            const cv::Point2f centre = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
            const cv::Point2f across = (q[1] - q[0]) * 0.5f;
            const cv::Point2f at = centre + across * static_cast<float>(v.occlusion);
            // pi * 0.22 * 0.45 is about 0.31, the share of the target the ellipse covers when
            // wholly on it.
            const int rx = static_cast<int>(0.22 * cv::norm(q[1] - q[0])), ry = static_cast<int>(0.45 * cv::norm(q[3] - q[0]));
            cv::ellipse(frame, at, cv::Size(std::max(2, rx), std::max(2, ry)), 10, 0, 360, cv::Scalar(120, 150, 200),
                        cv::FILLED, cv::LINE_AA);
        }
    }

    if (v.blur > 0.3) cv::GaussianBlur(frame, frame, cv::Size(0, 0), v.blur);
    cv::Mat lit;
    // Signed 16-bit values hold negative noise and highlights over 255 until the last conversion
    // clips them: 200 at gain 1.65 is 330.
    frame.convertTo(lit, CV_16SC3, v.gain, 0);
    cv::Mat noise(size, CV_16SC3);
    // The raw index seeds the noise, so frames 0 and 300 of a 300-frame cycle share the view but
    // not the noise.
    cv::RNG rng(m.options.seed * 1000003u + static_cast<unsigned>(frameIndex) * 7u + 11u);
    rng.fill(noise, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(v.noise));
    lit += noise;
    lit.convertTo(frame, CV_8UC3);
    return FromMat(frame);
}

}  // namespace globe::ar
