// Sections: [1] random families (paths, tables, hands, cards)  [2] the view of one frame  [3] rendering
#include "ar/RandomScene.h"

#include "ar/internal/ImageConvert.h"
#include "ar/internal/QuadGeometry.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace globe::ar {
namespace {

constexpr double kPi = 3.14159265358979;

// [1] random families ----------------------------------------------------------------------------------

// A smooth random signal over t in [0, 1]: a few sines of random frequency and phase, scaled to [-1, 1].
struct Wobble {
    // Frequencies count cycles over the whole sequence and phases are in turns, not radians; At()
    // applies the factor 2 pi.
    std::array<double, 3> frequency{}, phase{}, weight{};

    // Dividing the weights by their total makes them sum to 1, which is what keeps At() within
    // [-1, 1] even when all three sines peak together.
    static Wobble Draw(cv::RNG& rng, double slowest, double fastest) {
        Wobble w;
        double total = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            w.frequency[i] = rng.uniform(slowest, fastest);
            w.phase[i] = rng.uniform(0.0, 1.0);
            w.weight[i] = rng.uniform(0.3, 1.0);
            total += w.weight[i];
        }
        for (double& x : w.weight) x /= total;
        return w;
    }
    double At(double t) const {
        double v = 0;
        for (std::size_t i = 0; i < 3; ++i) v += weight[i] * std::sin(2 * kPi * (frequency[i] * t + phase[i]));
        return v;
    }
};

// Each swing is an amplitude that ViewAt multiplies by the matching Wobble. Tilt and roll are in
// degrees; offsets and shake are fractions of the frame size.
struct CameraPath {
    Wobble distance, tilt, tiltAxis, roll, offsetX, offsetY, shakeX, shakeY;
    double baseWidth = 250;     // print width in pixels seen square on
    // Used as an exponent, so the swing is a ratio: 0.15 lets the width run from about 0.86 to
    // 1.16 times baseWidth.
    double widthSwing = 0.15;   // relative swing of that width
    double tiltMean = 20, tiltSwing = 15, rollSwing = 15, offsetSwing = 0.12, shake = 0.004;
};

struct Lighting {
    // gain multiplies pixel values, noise is a standard deviation in 8-bit levels, and defocus is
    // a Gaussian sigma in pixels that Render skips at 0.3 or below.
    double gain = 1, gradient = 0, gradientAngle = 0, vignette = 0.2, noise = 2.5, defocus = 0.5;
    double motionBlur = 0.3;  // exposure, in frames of motion
    cv::Scalar tint{1, 1, 1};
};

// Filled in for the Hand condition; elsewhere present stays false and the other fields go unused.
// Angles are in radians.
struct HandPlan {
    bool present = false;
    double approachAngle = 0;   // direction the hand comes from, seen from the print's centre
    double size = 1;            // palm-and-fingers length, in print widths
    Wobble depth, sway;
    double deepest = 0.55;      // how far across the print the fingertips reach at most
    cv::Scalar skin;
    double blur = 1.5;
};

// The family steers both grain and clutter: 0 streaks the grain, 1 has weaker grain and at most
// five items, 2 draws nothing but text blocks, and 3 mixes all the shapes. The upper bound of an
// integer uniform() is excluded.
cv::Mat DrawTable(cv::RNG& rng, int size) {
    cv::Mat table(size, size, CV_8UC3);
    const int family = rng.uniform(0, 4);
    const cv::Scalar base(rng.uniform(40, 200), rng.uniform(40, 200), rng.uniform(40, 210));
    table.setTo(base);
    cv::Mat grain(size / 8, size / 8, CV_8UC3);
    rng.fill(grain, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(family == 1 ? 6 : 14));
    if (family == 0) {
        // Wood: grain stretched along one direction.
        cv::resize(grain, grain, cv::Size(size / 64, size), 0, 0, cv::INTER_LINEAR);
        // The grain is now 32 by 2048 for a 2048 texture, so widening it 64 times across but not
        // down leaves long streaks along x.
        cv::resize(grain, grain, cv::Size(size, size), 0, 0, cv::INTER_CUBIC);
    } else {
        cv::resize(grain, grain, cv::Size(size, size), 0, 0, cv::INTER_LINEAR);
    }
    table += grain;
    // Clutter: books, cups, pens, scraps of print; a newspaper-like table gets lines of text instead.
    const int items = family == 1 ? rng.uniform(0, 6) : rng.uniform(10, 70);
    for (int i = 0; i < items; ++i) {
        const cv::Scalar colour(rng.uniform(15, 240), rng.uniform(15, 240), rng.uniform(15, 240));
        const cv::Point a(rng.uniform(0, size), rng.uniform(0, size));
        // For family 2 the range is 0 to 1 exclusive, so the draw is 0 each time and every item is
        // a block of text.
        switch (rng.uniform(0, family == 2 ? 1 : 5)) {
            case 0:
                for (int line = 0; line < 6; ++line)
                    cv::putText(table, "page " + std::to_string(rng.uniform(1, 999)) + " notes and figures",
                                a + cv::Point(0, line * 22), cv::FONT_HERSHEY_PLAIN, rng.uniform(0.9, 1.6),
                                colour, 1, cv::LINE_AA);
                break;
            case 1:
                cv::rectangle(table, a, a + cv::Point(rng.uniform(30, 260), rng.uniform(30, 200)), colour, cv::FILLED);
                break;
            case 2:
                cv::circle(table, a, rng.uniform(10, 90), colour, cv::FILLED, cv::LINE_AA);
                break;
            case 3:
                cv::line(table, a, a + cv::Point(rng.uniform(-300, 300), rng.uniform(-300, 300)), colour,
                         rng.uniform(2, 10), cv::LINE_AA);
                break;
            default:
                cv::ellipse(table, a, cv::Size(rng.uniform(20, 120), rng.uniform(10, 60)), rng.uniform(0, 180), 0,
                            360, colour, rng.uniform(2, 8), cv::LINE_AA);
        }
    }
    // Softens the hard edges of the drawn shapes before the constructor builds mipmaps from this
    // texture.
    cv::GaussianBlur(table, table, cv::Size(0, 0), 1.0);
    return table;
}

// The hand in its own frame: fingertips toward +x, wrist toward -x, one unit from wrist to fingertips.
void DrawHand(cv::Mat& mask, const cv::Point2f& tip, double angle, double length, cv::RNG& shapeRng) {
    const cv::Point2f along(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
    const cv::Point2f side(-along.y, along.x);
    // Maps hand units to pixels: u runs along the hand with 1 at the tip, v runs sideways, both in
    // hand lengths. With length 200, at(0.25, 0) lies 150 pixels behind the tip.
    const auto at = [&](double u, double v) {
        return tip + along * static_cast<float>((u - 1) * length) + side * static_cast<float>(v * length);
    };
    // Coordinates carry two fractional bits (times 4, shift 2), so the hand moves in quarter
    // pixels instead of jumping. Ellipse axes need the same factor, but line thickness stays in
    // whole pixels.
    const auto px = [](const cv::Point2f& p) { return cv::Point(cvRound(p.x * 4), cvRound(p.y * 4)); };
    const int shift = 2;
    const double palmU = 0.25;
    cv::ellipse(mask, px(at(palmU, 0)), cv::Size(cvRound(length * 0.32 * 4), cvRound(length * 0.27 * 4)),
                angle * 180 / kPi, 0, 360, cv::Scalar(255), cv::FILLED, cv::LINE_AA, shift);
    // The forearm runs out of the frame behind the palm.
    cv::line(mask, px(at(palmU, 0)), px(at(-3.0, 0)), cv::Scalar(255), std::max(2, cvRound(length * 0.36)),
             cv::LINE_AA, shift);
    for (int f = 0; f < 4; ++f) {
        const double v = -0.15 + 0.1 * f;
        // The outer two fingers are shorter, and each varies by up to 0.04. The caller must pass a
        // generator in the same state for each frame, or the fingers would change length during a
        // sequence.
        const double reach = (f == 0 || f == 3 ? 0.85 : 1.0) + shapeRng.uniform(-0.04, 0.04);
        cv::line(mask, px(at(palmU + 0.2, v * 1.1)), px(at(reach, v * 1.25)), cv::Scalar(255),
                 std::max(2, cvRound(length * 0.12)), cv::LINE_AA, shift);
    }
    // The thumb leaves the palm on the +v side, so the hand has the same handedness in every
    // scene.
    cv::line(mask, px(at(palmU, 0.2)), px(at(0.55, 0.38)), cv::Scalar(255), std::max(2, cvRound(length * 0.1)),
             cv::LINE_AA, shift);
}

}  // namespace

// Without a default case, compilers can warn when a new enumerator has no name here; a value
// outside the enum falls through to "?".
const char* SceneConditionName(SceneCondition condition) {
    switch (condition) {
        case SceneCondition::Steady: return "steady";
        case SceneCondition::Tilt: return "tilt";
        case SceneCondition::Distance: return "distance";
        case SceneCondition::Blur: return "blur";
        case SceneCondition::Light: return "light";
        case SceneCondition::Hand: return "hand";
        case SceneCondition::Leave: return "leave";
        case SceneCondition::Lifted: return "lifted";
        case SceneCondition::Absent: return "absent";
    }
    return "?";
}

// One generator feeds all choices in turn, so adding or removing a draw changes what later draws
// give for the same seed. Widths below 100 are raised to 100, and the height follows in integers:
// 900 gives 540.
Image DrawPlainCard(unsigned seed, int width) {
    width = std::max(100, width);
    const int height = width * 3 / 5;
    cv::RNG rng(seed * 2246822519u + 5u);
    // Values 1 and 2 of the three possible give white, so about two cards in three are white.
    const bool white = rng.uniform(0, 3) > 0;
    const cv::Scalar ground = white ? cv::Scalar(250, 250, 250)
                                    : cv::Scalar(rng.uniform(190, 250), rng.uniform(190, 250), rng.uniform(190, 250));
    cv::Mat card(height, width, CV_8UC3, ground);
    const cv::Scalar ink(rng.uniform(0, 160), rng.uniform(0, 160), rng.uniform(0, 160));
    const cv::Scalar accent(rng.uniform(0, 255), rng.uniform(0, 200), rng.uniform(0, 255));
    // Scale relative to a card 900 wide; margins, text and most strokes multiply by it so that the
    // layout looks alike at other widths.
    const double u = width / 900.0;
    // The ranges keep the shape on the card before stroke thickness is added: at 900 by 540 the
    // leftmost centre is 144 and the largest radius 140.
    const cv::Point logo(cvRound(width * rng.uniform(0.16, 0.3)), cvRound(height * rng.uniform(0.3, 0.6)));
    const int r = cvRound(height * rng.uniform(0.16, 0.26));
    switch (rng.uniform(0, 4)) {
        case 0:
            cv::circle(card, logo, r, accent, std::max(3, cvRound(r * 0.22)), cv::LINE_AA);
            break;
        case 1:
            cv::circle(card, logo, r, accent, cv::FILLED, cv::LINE_AA);
            // Painting the ground colour over the middle leaves a thick ring, half the radius
            // wide.
            cv::circle(card, logo, r / 2, ground, cv::FILLED, cv::LINE_AA);
            break;
        case 2: {
            const std::vector<cv::Point> tri{logo + cv::Point(0, -r), logo + cv::Point(r, r * 3 / 4),
                                             logo + cv::Point(-r, r * 3 / 4)};
            cv::fillConvexPoly(card, tri, accent, cv::LINE_AA);
            break;
        }
        default:
            cv::rectangle(card, logo - cv::Point(r, r), logo + cv::Point(r, r), accent, std::max(3, r / 4),
                          cv::LINE_AA);
            cv::circle(card, logo, r / 3, ink, cv::FILLED, cv::LINE_AA);
    }
    // The word draw below uses the literal bound 18, which must match this list's length, as the
    // bound 3 must match the fonts.
    static const char* const kWords[] = {"GLOBE",  "Atlas", "Terra",  "Geo Club", "MAPS",   "Orbit",
                                         "Planet", "North", "Voyage", "Compass",  "EARTH",  "Studio",
                                         "School", "World", "Quest",  "Explore",  "Lumen",  "Harbor"};
    const int fonts[] = {cv::FONT_HERSHEY_SIMPLEX, cv::FONT_HERSHEY_DUPLEX, cv::FONT_HERSHEY_TRIPLEX};
    // Text starts right of the logo. In the worst case at width 900 this is 270 + 140 + 40 = 450,
    // which still leaves 420 pixels of room.
    const int textX = logo.x + r + cvRound(40 * u);
    // A word as large as it is drawn, shrunk to fit the card.
    const auto word = [&](int baseline, double scale, int thickness) {
        const std::string text = kWords[rng.uniform(0, 18)];
        const int font = fonts[rng.uniform(0, 3)];
        int unused = 0;
        const int room = width - textX - cvRound(30 * u);
        const cv::Size seen = cv::getTextSize(text, font, scale, thickness, &unused);
        // Text width grows nearly in proportion to scale, so one correction is enough: 600 pixels
        // in a room of 420 gives a scale 0.7 times as large. Words that already fit keep their
        // size.
        if (seen.width > room) scale *= static_cast<double>(room) / seen.width;
        cv::putText(card, text, cv::Point(textX, baseline), font, scale, ink, thickness, cv::LINE_AA);
    };
    word(cvRound(height * 0.45), rng.uniform(2.4, 3.4) * u, std::max(2, cvRound(7 * u)));
    // The second word appears on about three cards in four. It is drawn independently, so it may
    // repeat the first.
    if (rng.uniform(0, 4) > 0) word(cvRound(height * 0.68), rng.uniform(1.4, 2.0) * u, std::max(2, cvRound(4 * u)));
    if (rng.uniform(0, 2) > 0)
        cv::rectangle(card, cv::Point(cvRound(20 * u), cvRound(20 * u)),
                      cv::Point(width - cvRound(20 * u), height - cvRound(20 * u)), accent,
                      std::max(1, cvRound(3 * u)), cv::LINE_AA);
    return FromMat(card);
}

// [2] the view of one frame ----------------------------------------------------------------------------

struct RandomScene::Impl {
    // Holds the sizes and frame count after the constructor has raised them to their minimums, so
    // methods should read these values and not the caller's.
    RandomSceneOptions options;
    CameraIntrinsics camera;
    // Empty for the Absent condition or an empty input picture; Render takes emptiness to mean
    // that there is no print.
    std::vector<cv::Mat> picture;  // mipmaps: 1, 1/2, 1/4 ...
    std::vector<cv::Mat> table;    // mipmaps of the table's texture
    double tableExtent = 6;        // the texture covers +-tableExtent print widths around the print
    // Picture height over width. It stays 1 without a picture, so corners can still be computed.
    double aspect = 1;
    CameraPath path;
    Lighting light;
    HandPlan hand;
    // In frame widths; ViewAt adds it to the horizontal offset for the Leave condition.
    double leaveAmplitude = 0;
    // Since t ends at 1, the default of 2 means the print is not lifted unless the constructor
    // sets these.
    double liftFrom = 2, liftTo = 2;

    struct View {
        cv::Matx33d planeToImage;  // print-width units (x right, y down, origin at the print's centre) to pixels
        // Width seen square on, before tilt foreshortens it; Render picks the table mipmap from
        // it.
        double widthPixels = 0;
    };

    // Turns the frame index into t in [0, 1], samples the wobbles there, and builds a pinhole
    // homography for the print's plane. It keeps no state, so Render can also ask for the next
    // frame's view to measure motion.
    View ViewAt(int index) const {
        const double t = static_cast<double>(index) / std::max(1, options.frameCount - 1);
        const CameraPath& p = path;
        const double width = p.baseWidth * std::exp(p.widthSwing * p.distance.At(t));
        // A print one unit wide at this distance projects to width pixels: a focal length of 554
        // and a width of 277 give 2 print widths.
        const double distance = options.focalPixels / width;  // print widths
        // The clamp stops a small mean with a large swing from going negative: 5 - 15 becomes 0.
        // The steepest Tilt draw, 52 + 20, just reaches the upper limit of 72 degrees.
        const double tilt = std::clamp(p.tiltMean + p.tiltSwing * p.tilt.At(t), 0.0, 72.0) * kPi / 180;
        const double axis = kPi * p.tiltAxis.At(t);
        const double roll = p.rollSwing * p.roll.At(t) * kPi / 180;
        double offX = p.offsetSwing * p.offsetX.At(t) + p.shake * p.shakeX.At(t);
        const double offY = p.offsetSwing * 0.7 * p.offsetY.At(t) + p.shake * p.shakeY.At(t);
        if (options.condition == SceneCondition::Leave) {
            // Two swings off the print, each out, a moment away, and back, with steady views between.
            const auto away = [&](double centre) {
                // d is the distance from the swing's centre in units of 0.18 of the sequence. The
                // factor 0.8 gives 1.6 at the centre, and clipping it to 1 makes the camera stay
                // away for a while instead of turning back at once.
                const double d = std::abs(t - centre) / 0.18;
                return d >= 1 ? 0.0 : std::min(1.0, 0.8 * (1 + std::cos(kPi * d)));
            };
            // The windows, 0.12 to 0.48 and 0.57 to 0.93, don't overlap, and the opposite signs
            // send the print out on opposite sides.
            offX += leaveAmplitude * (away(0.3) - away(0.75));
        }
        const cv::Vec3d ax(std::cos(axis), std::sin(axis), 0);
        const cv::Matx33d kx(0, -ax[2], ax[1], ax[2], 0, -ax[0], -ax[1], ax[0], 0);
        // Rodrigues' formula for a rotation about an axis in the print's plane; it needs the unit
        // length that ax has by construction.
        const cv::Matx33d tiltR = cv::Matx33d::eye() + std::sin(tilt) * kx + (1 - std::cos(tilt)) * (kx * kx);
        const cv::Matx33d rollR(std::cos(roll), -std::sin(roll), 0, std::sin(roll), std::cos(roll), 0, 0, 0, 1);
        const cv::Matx33d r = rollR * tiltR;
        const double w = options.width, h = options.height;
        // Scaling by distance over focal length cancels the projection, so the offset is a
        // fraction of the frame at any distance: 0.1 of 640 moves the print's centre 64 pixels.
        const cv::Vec3d tr(offX * w * distance / options.focalPixels, offY * h * distance / options.focalPixels,
                           distance);
        const cv::Matx33d k(camera.fx, 0, camera.cx, 0, camera.fy, camera.cy, 0, 0, 1);
        // Points on the print have z = 0, so the rotation's third column drops out and the
        // translation takes its place.
        const cv::Matx33d rt(r(0, 0), r(0, 1), tr[0], r(1, 0), r(1, 1), tr[1], r(2, 0), r(2, 1), tr[2]);
        return {k * rt, width};
    }

    // Divides by the third homogeneous coordinate, here the point's depth, which must not be zero.
    static cv::Point2f Apply(const cv::Matx33d& h, double x, double y) {
        const cv::Vec3d q = h * cv::Vec3d(x, y, 1);
        return {static_cast<float>(q[0] / q[2]), static_cast<float>(q[1] / q[2])};
    }

    // The order is top left, top right, bottom right, bottom left. Render's source corners must
    // match it, because the homography pairs them by index.
    Quad CornersOf(const View& v) const {
        const double hh = 0.5 * aspect;
        return {Apply(v.planeToImage, -0.5, -hh), Apply(v.planeToImage, 0.5, -hh), Apply(v.planeToImage, 0.5, hh),
                Apply(v.planeToImage, -0.5, hh)};
    }

    // The interval is half open: the print is gone from liftFrom on and back at liftTo.
    bool Lifted(int index) const {
        const double t = static_cast<double>(index) / std::max(1, options.frameCount - 1);
        return t >= liftFrom && t < liftTo;
    }

    // Where the fingertips are and which way the hand points, for this frame (hand.present only).
    void HandAt(int index, const Quad& q, cv::Point2f& tip, double& angle, double& length) const {
        const double t = static_cast<double>(index) / std::max(1, options.frameCount - 1);
        const cv::Point2f centre = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
        const double across = std::max(cv::norm(q[1] - q[0]), cv::norm(q[3] - q[0]));
        // Sway turns the approach by up to 0.4 radians, about 23 degrees, either way.
        const double from = hand.approachAngle + 0.4 * hand.sway.At(t);
        const cv::Point2f outward(static_cast<float>(std::cos(from)), static_cast<float>(std::sin(from)));
        // depth 0: fingertips at the print's edge; 1: at its far edge.
        const double depth = hand.deepest * (0.5 + 0.5 * hand.depth.At(t));
        // At depth 0.8 the factor is 0.5 - 0.8 = -0.3, so the fingertips pass the centre by 0.3 of
        // the print's longer side.
        tip = centre + outward * static_cast<float>(across * (0.5 - depth));
        // The hand comes from the outward direction and points back across the print.
        angle = from + kPi;
        length = hand.size * cv::norm(q[1] - q[0]);
    }
};

// Makes every random choice for the sequence up front, so Render can take frames in any order.
// Base ranges are drawn first, then the condition overrides some of them, and the table comes
// last. All share one generator, so a new draw shifts those after it.
RandomScene::RandomScene(const Image& picture, const RandomSceneOptions& options) : impl(std::make_unique<Impl>()) {
    Impl& m = *impl;
    m.options = options;
    m.options.width = std::max(64, options.width);
    m.options.height = std::max(64, options.height);
    m.options.frameCount = std::max(2, options.frameCount);
    m.camera.fx = m.camera.fy = options.focalPixels;
    // Pixel centres sit at whole numbers, so the middle of 640 columns is 319.5.
    m.camera.cx = 0.5f * static_cast<float>(m.options.width - 1);
    m.camera.cy = 0.5f * static_cast<float>(m.options.height - 1);
    cv::RNG rng(options.seed * 2654435761u + static_cast<unsigned>(options.condition) * 97u + 1u);

    cv::Mat base = WrapImage(picture);
    // Dropping the picture here lets the rest of the class treat Absent like an empty input.
    if (options.condition == SceneCondition::Absent) base = cv::Mat();
    if (!base.empty()) {
        // Render copies the warped print into a three-channel frame, so grey and BGRA pictures are
        // converted first.
        if (base.channels() == 1) cv::cvtColor(base, base, cv::COLOR_GRAY2BGR);
        if (base.channels() == 4) cv::cvtColor(base, base, cv::COLOR_BGRA2BGR);
        m.aspect = static_cast<double>(base.rows) / base.cols;
        // The clone gives the scene its own pixels, independent of whatever buffer base refers to.
        m.picture.push_back(base.clone());
        while (m.picture.back().cols > 32 && m.picture.back().rows > 32) {
            cv::Mat half;
            cv::resize(m.picture.back(), half, cv::Size(), 0.5, 0.5, cv::INTER_AREA);
            m.picture.push_back(half);
        }
    }

    CameraPath& p = m.path;
    p.distance = Wobble::Draw(rng, 0.3, 1.5);
    p.tilt = Wobble::Draw(rng, 0.3, 1.5);
    p.tiltAxis = Wobble::Draw(rng, 0.2, 0.8);
    p.roll = Wobble::Draw(rng, 0.3, 1.3);
    p.offsetX = Wobble::Draw(rng, 0.4, 2.0);
    p.offsetY = Wobble::Draw(rng, 0.4, 2.0);
    // Hand shake is the same kind of signal as the drift above, at 8 to 25 cycles per sequence.
    p.shakeX = Wobble::Draw(rng, 8, 25);
    p.shakeY = Wobble::Draw(rng, 8, 25);
    p.baseWidth = rng.uniform(static_cast<double>(options.minWidthPixels), static_cast<double>(options.maxWidthPixels));
    p.widthSwing = rng.uniform(0.05, 0.2);
    p.tiltMean = rng.uniform(5.0, 30.0);
    p.tiltSwing = rng.uniform(5.0, 15.0);
    p.rollSwing = rng.uniform(5.0, 30.0);
    p.offsetSwing = rng.uniform(0.05, 0.15);
    p.shake = rng.uniform(0.002, 0.01);

    Lighting& l = m.light;
    l.gain = rng.uniform(0.75, 1.15);
    l.gradient = rng.uniform(0.0, 0.25);
    l.gradientAngle = rng.uniform(0.0, 2 * kPi);
    l.vignette = rng.uniform(0.05, 0.3);
    l.noise = rng.uniform(1.5, 4.0);
    l.defocus = rng.uniform(0.3, 0.9);
    l.motionBlur = rng.uniform(0.1, 0.5);
    l.tint = cv::Scalar(rng.uniform(0.85, 1.1), rng.uniform(0.9, 1.05), rng.uniform(0.85, 1.1));

    const double fullWidth = m.options.width;
    switch (options.condition) {
        case SceneCondition::Tilt:
            // Together these give tilts between 20 and 72 degrees.
            p.tiltMean = rng.uniform(40.0, 52.0);
            p.tiltSwing = rng.uniform(14.0, 20.0);
            break;
        case SceneCondition::Distance: {
            // The geometric mean is the middle of the range in ratio terms, which suits the
            // exponential swing: 160 and 420 give about 259.
            p.baseWidth = std::sqrt(options.minWidthPixels * options.maxWidthPixels);
            const double span = std::log(options.maxWidthPixels / options.minWidthPixels);
            // For 160 to 420, span is about 0.97 and the swing at least 0.83, so a full wobble
            // spans about 113 to 594 pixels, beyond both ends.
            p.widthSwing = rng.uniform(0.55, 0.75) * span + 0.3;
            break;
        }
        case SceneCondition::Blur:
            l.defocus = rng.uniform(1.0, 2.6);
            l.motionBlur = rng.uniform(0.6, 1.2);
            l.noise = rng.uniform(5.0, 12.0);
            // A quicker path is needed as well as a long exposure, because the blur length comes
            // from motion between frames.
            p.offsetX = Wobble::Draw(rng, 1.5, 4.0);
            p.offsetSwing = rng.uniform(0.1, 0.2);
            break;
        case SceneCondition::Light:
            // Half the sequences are dim and half over-bright, with nothing close to normal.
            l.gain = rng.uniform(0, 2) ? rng.uniform(0.22, 0.45) : rng.uniform(1.35, 1.8);
            l.gradient = rng.uniform(0.2, 0.5);
            l.noise = rng.uniform(3.0, 7.0);
            break;
        case SceneCondition::Hand:
            m.hand.present = true;
            break;
        case SceneCondition::Leave: {
            const double halfPrint = 0.5 * p.baseWidth * std::exp(p.widthSwing) / fullWidth;
            // 0.5 brings the print's centre to the frame's edge, 1.3 times its largest half-width
            // carries the rest out, and the random part adds margin. A half-width of 0.28 gives
            // 1.16 to 1.36 frame widths.
            m.leaveAmplitude = 0.5 + 1.3 * halfPrint + rng.uniform(0.3, 0.5);
            break;
        }
        case SceneCondition::Lifted:
            m.liftFrom = rng.uniform(0.3, 0.45);
            // The latest return is at 0.75, so the print is back on the table before the sequence
            // ends.
            m.liftTo = m.liftFrom + rng.uniform(0.2, 0.3);
            break;
        default:
            break;
    }
    if (m.hand.present) {
        HandPlan& hd = m.hand;
        hd.approachAngle = rng.uniform(0.0, 2 * kPi);
        hd.size = rng.uniform(0.8, 1.4);
        hd.depth = Wobble::Draw(rng, 0.8, 2.5);
        hd.sway = Wobble::Draw(rng, 0.5, 1.5);
        hd.deepest = rng.uniform(0.6, 0.8);
        const double tone = rng.uniform(0.0, 1.0);
        // Skin from dark to light, in BGR.
        hd.skin = cv::Scalar(60 + 110 * tone, 85 + 105 * tone, 130 + 110 * tone) +
                  cv::Scalar(rng.uniform(-10, 10), rng.uniform(-10, 10), rng.uniform(-10, 10));
        hd.blur = rng.uniform(0.8, 2.5);
    }

    // The table must reach past the view however far the camera swings; it repeats (mirrored) beyond.
    const double viewWidths = fullWidth / options.minWidthPixels * (options.condition == SceneCondition::Distance ? 2 : 1);
    // With a frame of 640 and a smallest print of 160 this is 4 print widths, or 8 for Distance.
    m.tableExtent = std::clamp(viewWidths, 4.0, 14.0);
    m.table.push_back(DrawTable(rng, 2048));
    while (m.table.back().cols > 64) {
        cv::Mat half;
        cv::resize(m.table.back(), half, cv::Size(), 0.5, 0.5, cv::INTER_AREA);
        m.table.push_back(half);
    }
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
RandomScene::~RandomScene() = default;

const RandomSceneOptions& RandomScene::Options() const { return impl->options; }
CameraIntrinsics RandomScene::Intrinsics() const { return impl->camera; }

// [3] rendering ----------------------------------------------------------------------------------------

Image RandomScene::Render(int frameIndex, SceneTruth* truthOut) const {
    // The order of layers matters: light and blur act on table and print together, the hand comes
    // later with its own blur, and noise goes on last so that nothing smooths it.
    const Impl& m = *impl;
    const int index = std::clamp(frameIndex, 0, m.options.frameCount - 1);
    const cv::Size size(m.options.width, m.options.height);
    const Impl::View view = m.ViewAt(index);
    const Quad q = m.CornersOf(view);

    SceneTruth truth;
    truth.present = !m.picture.empty() && !m.Lifted(index);
    for (std::size_t i = 0; i < 4; ++i) truth.corners[i] = {q[i].x, q[i].y};
    truth.visibleShare = m.picture.empty() ? 0 : ShareInside(q, size);

    // The table: texture pixels -> plane (print widths) -> image.
    const double texelsPerWidth = m.table[0].cols / (2 * m.tableExtent);
    std::size_t level = 0;
    // Moves to a coarser level while that level still has about one texel per image pixel, which
    // avoids shimmer. With 256 texels per print width and a view of 120 pixels, level 1 (128)
    // passes the limit of 108 and level 2 (64) does not.
    while (level + 1 < m.table.size() && texelsPerWidth / std::pow(2.0, static_cast<double>(level + 1)) >= view.widthPixels * 0.9)
        ++level;
    const double levelScale = std::pow(0.5, static_cast<double>(level));
    const double e = m.tableExtent, s = texelsPerWidth * levelScale;
    // Half a texel is added so that texel centres land where they belong, which keeps the
    // texture's middle under the print's centre at every level.
    const cv::Matx33d texToPlane(1 / s, 0, -e + 0.5 / s, 0, 1 / s, -e + 0.5 / s, 0, 0, 1);
    cv::Mat frame;
    cv::warpPerspective(m.table[level], frame, cv::Mat(view.planeToImage * texToPlane), size, cv::INTER_LINEAR,
                        cv::BORDER_REFLECT_101);

    cv::Mat printMask(size, CV_8U, cv::Scalar(0));
    if (truth.present) {
        // Image pixels per picture pixel. At 0.3 the loop below stops at the half-size level,
        // since a quarter would be too coarse.
        const double seen = LongestSide(q) / std::max(m.picture[0].cols, m.picture[0].rows);
        std::size_t pl = 0;
        while (pl + 1 < m.picture.size() && std::pow(0.5, static_cast<double>(pl + 1)) >= seen) ++pl;
        const cv::Mat& pic = m.picture[pl];
        const float w = static_cast<float>(pic.cols), h = static_cast<float>(pic.rows);
        // The picture's outer edges lie half a pixel beyond its border pixel centres. Using them
        // maps each mipmap level onto the same quad, even where halving rounded its size.
        const cv::Point2f edges[4] = {{-0.5f, -0.5f}, {w - 0.5f, -0.5f}, {w - 0.5f, h - 0.5f}, {-0.5f, h - 0.5f}};
        const cv::Mat homography = cv::getPerspectiveTransform(edges, q.data());
        cv::Mat warped;
        cv::warpPerspective(pic, warped, homography, size, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
        cv::Mat ones(pic.size(), CV_8U, cv::Scalar(255)), expanded;
        // With a black border, the interpolated mask crosses half value exactly on the picture's
        // outer edge, so the 127 threshold cuts along the true corners. The shift undoes the
        // one-pixel padding.
        cv::copyMakeBorder(ones, expanded, 1, 1, 1, 1, cv::BORDER_CONSTANT, cv::Scalar(0));
        const cv::Mat shift = (cv::Mat_<double>(3, 3) << 1, 0, 1, 0, 1, 1, 0, 0, 1);
        cv::warpPerspective(expanded, printMask, homography * shift.inv(), size, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
        warped.copyTo(frame, printMask > 127);
    }

    // Light: gain, a lamp's gradient, vignetting and a colour cast.
    {
        // Floats hold products above 255 until the final conversion saturates them.
        cv::Mat f;
        frame.convertTo(f, CV_32FC3);
        cv::Mat shade(size, CV_32F);
        const double ca = std::cos(m.light.gradientAngle), sa = std::sin(m.light.gradientAngle);
        for (int y = 0; y < size.height; ++y) {
            float* row = shade.ptr<float>(y);
            const double ny = (y - 0.5 * size.height) / size.height;
            for (int x = 0; x < size.width; ++x) {
                const double nx = (x - 0.5 * size.width) / size.width;
                // nx and ny run from -0.5 to 0.5, so a horizontal gradient of 0.25 gives 0.75 at
                // one side and 1.25 at the other. A vignette of 0.3 leaves 0.7 in the corners.
                const double g = 1 + m.light.gradient * (nx * ca + ny * sa) * 2;
                const double v = 1 - m.light.vignette * (nx * nx + ny * ny) * 2;
                row[x] = static_cast<float>(m.light.gain * g * v);
            }
        }
        cv::Mat shade3;
        cv::merge(std::vector<cv::Mat>{shade * m.light.tint[0], shade * m.light.tint[1], shade * m.light.tint[2]}, shade3);
        f = f.mul(shade3);
        f.convertTo(frame, CV_8UC3);
    }

    // Motion blur along the print's motion between this frame and the next, then defocus.
    {
        // The last frame is compared with itself, so it has no motion blur.
        const Quad next = m.CornersOf(m.ViewAt(std::min(index + 1, m.options.frameCount - 1)));
        const cv::Point2f motion = ((next[0] + next[1] + next[2] + next[3]) - (q[0] + q[1] + q[2] + q[3])) * 0.25f *
                                   static_cast<float>(m.light.motionBlur);
        // The cap limits the kernel to 63 by 63; a longer streak is clipped at its edges.
        const int length = std::min(31, cvRound(cv::norm(motion)));
        if (length >= 2) {
            cv::Mat kernel(length * 2 + 1, length * 2 + 1, CV_32F, cv::Scalar(0));
            const cv::Point2f c(static_cast<float>(length), static_cast<float>(length));
            const cv::Point2f half = motion * 0.5f;
            cv::line(kernel, c - half, c + half, cv::Scalar(1), 1, cv::LINE_AA);
            // A kernel that sums to 1 keeps the brightness unchanged.
            kernel /= cv::sum(kernel)[0];
            cv::filter2D(frame, frame, -1, kernel);
        }
        if (m.light.defocus > 0.3) cv::GaussianBlur(frame, frame, cv::Size(0, 0), m.light.defocus);
    }

    // The hand is above the table and out of focus; it hides the print beneath it.
    if (m.hand.present && !m.picture.empty()) {
        cv::Point2f tip;
        double angle = 0, length = 0;
        m.HandAt(index, q, tip, angle, length);
        cv::Mat handMask(size, CV_8U, cv::Scalar(0));
        // Reseeded alike for each frame, so the fingers keep their shape through the sequence.
        cv::RNG shapeRng(m.options.seed + 17u);
        DrawHand(handMask, tip, angle, length, shapeRng);
        cv::Mat soft;
        cv::GaussianBlur(handMask, soft, cv::Size(0, 0), m.hand.blur);
        // The frame's lighting is already applied, so the skin needs the gain separately to match
        // a dim or bright scene.
        cv::Mat alpha, alpha3, f, skin(size, CV_32FC3, m.hand.skin * m.light.gain);
        soft.convertTo(alpha, CV_32F, 1.0 / 255);
        // Rounder parts facing the light look brighter: a soft shading from the mask's own blur.
        cv::Mat shading;
        cv::GaussianBlur(alpha, shading, cv::Size(0, 0), std::max(2.0, length * 0.05));
        cv::merge(std::vector<cv::Mat>{alpha, alpha, alpha}, alpha3);
        cv::Mat shading3;
        // Brightness runs from 0.75 at thin edges to 1.05 deep inside the hand.
        cv::merge(std::vector<cv::Mat>{0.75f + 0.3f * shading, 0.75f + 0.3f * shading, 0.75f + 0.3f * shading}, shading3);
        frame.convertTo(f, CV_32FC3);
        f = f.mul(cv::Scalar::all(1) - alpha3) + skin.mul(shading3).mul(alpha3);
        f.convertTo(frame, CV_8UC3);
        const double printArea = std::max(1.0, QuadArea(q));
        // Counts hidden print pixels inside the frame but divides by the whole print's area, so
        // the result can be subtracted from visibleShare.
        truth.coveredShare = cv::countNonZero((handMask > 127) & (printMask > 127)) / printArea;
    }

    cv::Mat noisy;
    // Signed 16-bit values keep negative noise until the conversion back clips to 0 to 255.
    frame.convertTo(noisy, CV_16SC3);
    cv::Mat noise(size, CV_16SC3);
    // The frame index enters the seed, so noise differs between frames yet repeats when a frame is
    // rendered again.
    cv::RNG noiseRng(m.options.seed * 1000003u + static_cast<unsigned>(index) * 7919u + 11u);
    noiseRng.fill(noise, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(m.light.noise));
    noisy += noise;
    noisy.convertTo(frame, CV_8UC3);

    // inView and gone can both be false: 0.9 visible with 0.55 covered leaves 0.35, too little for
    // inView but not gone.
    truth.inView = truth.present && truth.visibleShare >= 0.5 && truth.visibleShare - truth.coveredShare >= 0.4;
    truth.gone = !truth.present || truth.visibleShare < 0.15;
    if (truthOut) *truthOut = truth;
    return FromMat(frame);
}

}  // namespace globe::ar
