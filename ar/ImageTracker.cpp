// Sections: [1] per-target state  [2] datasets  [3] one frame: tracking, detection, results
//           [4] status and status detail of a target
#include "ar/ImageTracker.h"

#include "ar/StatusReporter.h"
#include "ar/internal/FeatureExtractor.h"
#include "ar/internal/GlobeTracker.h"
#include "ar/internal/ImageConvert.h"
#include "ar/internal/OneEuroFilter.h"
#include "ar/internal/OutlineDetector.h"
#include "ar/internal/OutlineFit.h"
#include "ar/internal/PoseEstimator.h"
#include "ar/internal/QuadGeometry.h"
#include "ar/internal/RegistrationTracker.h"
#include "ar/internal/StatusRules.h"
#include "ar/internal/SurfaceCarrier.h"
#include "ar/internal/TargetDetector.h"
#include "ar/internal/TrainedTarget.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace globe::ar {
namespace {

// A carried target is only shown while enough of it is in the frame and its own picture is seen there.
constexpr double kCarriedVisibleShare = 0.3;
constexpr double kCarriedEvidence = 0.25;
// A small card's few textured cells still look like it several pixels off, so the surface's slow drift
// under a moving hand goes unseen: a small card is carried for at most this many frames.
constexpr int kCarriedSmallFrames = 25;
constexpr int kCarriedEvidenceCells = 4;
constexpr int kFramesWithoutEvidence = 1;
// The blur tried when registration at the last blur fails: a hand-held camera's motion blur.
constexpr double kMotionBlurPixels = 2.0;
// Shares of the target's textured cells that must look like its picture: for a new detection, and on every
// kCheckEvery-th tracked frame (lower, as a hand may cover half of it).
constexpr double kDetectedEvidence = 0.45;
constexpr double kTrackedEvidence = 0.2;
constexpr int kEvidenceCells = 4;
// Below this the picture's light and dark parts are not where a weak track puts them. Only a weak track
// is held to it: a hand over a carried or strongly tracked target darkens part of it as much.
constexpr double kMinLayout = 0.9;
constexpr int kCheckEvery = 5;
constexpr int kWeakTrackInliers = 20;
// A blurred detection's registration that moves a corner by more than this share of the longest side may
// have slid along the blur.
constexpr double kBlurredSlide = 0.08;
// A small target's outline is fitted to its edges where flow cannot follow it: within this share of its
// longest side of where it was expected (a detection's outline within a few pixels), seen up to this size.
constexpr double kOutlineReach = 0.12;
constexpr double kMinOutlineReach = 4, kMaxOutlineReach = 12, kDetectedOutlineReach = 4;
constexpr double kFittedUpTo = 250;
constexpr int kFittedCells = 6;
// Share of a followed card's textured cells that must look like it when its outline is fitted: a hand may
// cover its logo or most of its words.
constexpr double kCoveredEvidence = 0.2;
// How far the Proportion of an outline fitted to part of a card may be from the card's last whole one.
constexpr double kMaxShapeChange = 0.03;
// Pixels a card's corners may have moved in the last frame for part of its outline to be trusted: a faster
// card can have left the few pixels its sides are looked for in.
constexpr double kPartialMotion = 4;

double MostMoved(const Corners& from, const Corners& to) {
    double most = 0;
    for (std::size_t c = 0; c < 4; ++c)
        most = std::max(most, static_cast<double>(std::hypot(to[c].x - from[c].x, to[c].y - from[c].y)));
    return most;
}

// The largest change of a tracked outline's shape from one frame to the next, beyond a plain affine motion,
// as a share of its longest side.
constexpr double kMaxWarp = 0.05;

}  // namespace

// [1] per-target state ---------------------------------------------------------------------------------

struct TrackedSlot {
    std::shared_ptr<const TrainedTarget> target;
    const Dataset* dataset = nullptr;
    bool tracking = false;
    bool haveMotion = false;
    cv::Matx33d homography;
    cv::Matx33d previousHomography;
    int framesSinceSeen = 1 << 20;
    bool haveLast = false;
    Corners lastCorners{};
    Pose lastPose;
    double lastMotion = 0;  // pixels the corners moved between the last two frames
    // Pixels the shown corners moved into the last frame from the one before, both shown and neither a new
    // detection; unknown (huge) otherwise.
    double shownMotion = 1e9;
    bool lastShown = false;
    // After a loss the homography is carried by the surface around the target while it agrees.
    SurfaceCarrier carrier;
    bool carried = false;  // this frame's homography comes from the carrier
    int framesCarried = 0;
    int framesWithoutEvidence = 0;
    double blur = 0;  // the blur registration last worked at (a Gaussian sigma in frame pixels)
    // Its outline where it was last placed by all of it, and that outline's Proportion.
    Quad wholeOutline{};
    double shape = 0;
    int framesSinceCheck = 0;
    OneEuroFilter<8> filter{2.0, 0.35, 1.0};
};

struct ImageTracker::Impl {
    TrackerOptions options;
    std::vector<std::shared_ptr<const Dataset>> datasets;
    std::vector<TrackedSlot> slots;
    CameraIntrinsics given;
    CameraIntrinsics assumed;
    cv::Size assumedFor;
    FeatureExtractor extractor;
    TargetDetector detector;
    OutlineDetector outlines;
    RegistrationTracker tracker;
    GlobeTracker globes;
    StatusReporter reporter;
    FrameResult result;
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    cv::Mat grayBuffer, previousGray;
    cv::Mat undistortX, undistortY, undistorted;  // maps for the given camera's lens distortion
    cv::Size undistortFor;
    double lastTime = -1;
    int detectionTurn = 0;
    long searchedFrames = 0;  // frames whose outlines were searched
    long frameNumber = 0;

    explicit Impl(const TrackerOptions& o)
        : options(o), extractor(o.maxFeatures), globes(o.maxFeatures, o.globeExtendedFrames) {}

    void RebuildSlots();
    // `laidOut` also asks that the picture's light and dark parts, plain ones included, lie where the pose
    // puts them: a weak track on a smooth or symmetric picture can turn or slide while its texture matches.
    bool Seen(const cv::Mat& gray, const TrackedSlot& slot, const cv::Matx33d& homography, double blur,
              double minEvidence, bool laidOut = false) const;
    bool Carry(TrackedSlot& slot, bool justLost, const cv::Mat& gray, TrackStep& step);
    bool FitCard(const cv::Mat& gray, const TrackedSlot& slot, const cv::Matx33d& guess, double reach, double blur,
                 bool following, TrackStep& step) const;
    const CameraIntrinsics& CameraFor(cv::Size frame);
    void Finish(TrackedSlot& slot, int index, bool found, bool detected, const TrackStep& step, double dt,
                double frameMean, int frameFeatures, cv::Size frame);
};

ImageTracker::ImageTracker(const TrackerOptions& options) : impl(std::make_unique<Impl>(options)) {}
ImageTracker::~ImageTracker() = default;

// [2] datasets -----------------------------------------------------------------------------------------

void ImageTracker::Impl::RebuildSlots() {
    std::vector<TrackedSlot> fresh;
    std::vector<std::shared_ptr<const TrainedGlobe>> balls;
    for (const auto& dataset : datasets)
        balls.insert(balls.end(), dataset->TrainedGlobes().begin(), dataset->TrainedGlobes().end());
    globes.SetTargets(std::move(balls));
    for (const auto& dataset : datasets)
        for (const auto& target : dataset->Trained()) {
            TrackedSlot slot;
            slot.target = target;
            slot.dataset = dataset.get();
            fresh.push_back(std::move(slot));
        }
    slots = std::move(fresh);
    reporter.Clear();
}

bool ImageTracker::ActivateDataset(std::shared_ptr<const Dataset> dataset) {
    if (!dataset) return false;
    for (const auto& d : impl->datasets)
        if (d == dataset) return false;
    impl->datasets.push_back(std::move(dataset));
    impl->RebuildSlots();
    return true;
}

bool ImageTracker::DeactivateDataset(const Dataset& dataset) {
    auto& d = impl->datasets;
    const auto it = std::find_if(d.begin(), d.end(), [&](const auto& p) { return p.get() == &dataset; });
    if (it == d.end()) return false;
    d.erase(it);
    impl->RebuildSlots();
    return true;
}

void ImageTracker::DeactivateAll() {
    impl->datasets.clear();
    impl->RebuildSlots();
}

const std::vector<std::shared_ptr<const Dataset>>& ImageTracker::ActiveDatasets() const { return impl->datasets; }

int ImageTracker::TargetCount() const { return static_cast<int>(impl->slots.size()) + impl->globes.Count(); }

ImageTargetInfo ImageTracker::Target(int index) const {
    if (index < 0 || index >= TargetCount()) return {};
    const int planar = static_cast<int>(impl->slots.size());
    return index < planar ? impl->slots[static_cast<std::size_t>(index)].target->info
                          : impl->globes.Target(index - planar).info;
}

int ImageTracker::FindTarget(const std::string& name) const {
    for (int i = 0; i < TargetCount(); ++i)
        if (Target(i).name == name) return i;
    return -1;
}

void ImageTracker::SetCameraIntrinsics(const CameraIntrinsics& intrinsics) {
    impl->given = intrinsics;
    impl->undistortFor = {};
}

CameraIntrinsics ImageTracker::Intrinsics() const { return impl->given.Valid() ? impl->given : impl->assumed; }

const CameraIntrinsics& ImageTracker::Impl::CameraFor(cv::Size frame) {
    if (given.Valid()) return given;
    if (frame != assumedFor) {
        assumed = CameraIntrinsics::FromFieldOfView(frame.width, frame.height, 60.0f);
        assumedFor = frame;
    }
    return assumed;
}

void ImageTracker::Reset() {
    impl->RebuildSlots();
    impl->previousGray.release();
    impl->lastTime = -1;
}

// [3] one frame ----------------------------------------------------------------------------------------

const FrameResult& ImageTracker::ProcessFrame(const Image& frame, double timeSeconds) {
    const auto start = std::chrono::steady_clock::now();
    Impl& m = *impl;
    m.result.targets.clear();
    m.result.statusReports.clear();
    m.result.infoReports.clear();
    m.result.milliseconds = 0;
    // A colour frame is converted into a buffer of the tracker's own, which then becomes the previous frame
    // without a copy.
    cv::Mat gray = WrapImage(frame);
    if (gray.empty()) return m.result;
    if (frame.channels != 1) {
        cv::cvtColor(gray, m.grayBuffer, frame.channels == 3 ? cv::COLOR_BGR2GRAY : cv::COLOR_BGRA2GRAY);
        gray = m.grayBuffer;
    }
    const bool distorted = m.given.Valid() && m.given.Distorted();
    if (distorted) {
        if (m.undistortFor != gray.size()) {
            const cv::Matx33d k(m.given.fx, 0, m.given.cx, 0, m.given.fy, m.given.cy, 0, 0, 1);
            const cv::Vec4d d(m.given.k1, m.given.k2, 0, 0);
            cv::initUndistortRectifyMap(k, d, cv::noArray(), k, gray.size(), CV_16SC2, m.undistortX, m.undistortY);
            m.undistortFor = gray.size();
        }
        cv::remap(gray, m.undistorted, m.undistortX, m.undistortY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0));
        gray = m.undistorted;
    }

    const double now = timeSeconds >= 0 ? timeSeconds : (m.lastTime < 0 ? 0.0 : m.lastTime + 1.0 / 30.0);
    const double dt = m.lastTime < 0 ? 1.0 / 30.0 : std::max(1e-3, now - m.lastTime);
    m.lastTime = now;
    const double frameMean = cv::mean(gray)[0];

    std::vector<TrackStep> steps(m.slots.size());
    std::vector<char> found(m.slots.size(), 0), detected(m.slots.size(), 0);
    bool searching = false, anyFollowed = false;
    std::vector<char> justLost(m.slots.size(), 0);
    for (std::size_t i = 0; i < m.slots.size(); ++i) {
        TrackedSlot& slot = m.slots[i];
        // A carried target is registered again where the surface put it: the track resumes when it agrees.
        // A small card is looked for by its outline where it was expected when the flow lost it or cannot be
        // trusted to follow it under blur, which costs far less than searching the frame again.
        const auto fitted = [&](const cv::Matx33d& from) {
            const double side = LongestSide(ProjectQuad(from, slot.target->outline));
            const double reach = std::clamp(kOutlineReach * side, kMinOutlineReach, kMaxOutlineReach);
            return side <= kFittedUpTo && m.FitCard(gray, slot, from, reach, slot.blur, true, steps[i]);
        };
        // Flow on a hand moving over part of a small card can drag the outline out of shape, and a weak
        // registration (a small target on few corners) can slip within a frame or two: it is checked on every
        // frame, as strictly as a new detection.
        const auto kept = [&](const cv::Matx33d& from) {
            if (AffineResidual(ProjectQuad(from, slot.target->outline),
                               ProjectQuad(steps[i].homography, slot.target->outline)) > kMaxWarp)
                return false;
            return steps[i].inliers >= kWeakTrackInliers ||
                   m.Seen(gray, slot, steps[i].homography, slot.blur, kDetectedEvidence);
        };
        if (slot.carried && !slot.tracking)
            found[i] = (m.tracker.Track(gray, *slot.target, slot.homography, steps[i], slot.blur) &&
                        kept(slot.homography)) ||
                       fitted(slot.homography);
        if (slot.tracking) {
            cv::Matx33d guess = slot.homography;
            if (m.options.motionPrediction && slot.haveMotion) {
                const cv::Matx33d predicted = slot.homography * slot.previousHomography.inv() * slot.homography;
                if (IsPlausibleQuad(ProjectQuad(predicted, slot.target->outline), gray.size(), 100.0)) guess = predicted;
            }
            // Under blur a small card's flow slides along its smeared edges: its outline comes first.
            const bool fitFirst = slot.blur > 0;
            found[i] = fitFirst && fitted(guess);
            if (!found[i]) {
                found[i] = m.tracker.Track(gray, *slot.target, guess, steps[i], slot.blur);
                // A failed prediction must not lose a target the plain previous pose still finds.
                if (!found[i] && guess != slot.homography)
                    found[i] = m.tracker.Track(gray, *slot.target, slot.homography, steps[i], slot.blur);
                // The camera may have started or stopped moving: the other blur.
                if (!found[i]) {
                    const double other = slot.blur > 0 ? 0.0 : kMotionBlurPixels;
                    found[i] = m.tracker.Track(gray, *slot.target, slot.homography, steps[i], other);
                    if (found[i]) slot.blur = other;
                }
                // Now and then the track is checked against the target's own picture, so that a track which
                // slipped onto something else is dropped rather than followed. A weak track (a small target
                // registered on few corners) can slip within a frame or two, so it is checked on every frame, and
                // as strictly as a new detection; blurred, its flow slides along the smeared edges, so it is found
                // again by its outline instead.
                const bool weak = steps[i].inliers < kWeakTrackInliers;
                if (found[i] && weak && slot.blur > 0) found[i] = 0;
                if (found[i] && AffineResidual(ProjectQuad(slot.homography, slot.target->outline),
                                               ProjectQuad(steps[i].homography, slot.target->outline)) > kMaxWarp)
                    found[i] = 0;
                if (found[i] && (weak || ++slot.framesSinceCheck >= kCheckEvery)) {
                    slot.framesSinceCheck = 0;
                    found[i] = m.Seen(gray, slot, steps[i].homography, slot.blur, weak ? kDetectedEvidence : kTrackedEvidence,
                                      weak);
                }
                if (!found[i])
                    found[i] = (!fitFirst && fitted(guess)) || (guess != slot.homography && fitted(slot.homography));
            }
            if (!found[i]) {
                slot.tracking = false;
                justLost[i] = 1;
            }
        }
        // A carried target is not searched for: registration where its surface puts it finds it again.
        if (!slot.tracking && !found[i] && !slot.carried) searching = true;
        if (found[i] || slot.tracking || slot.carried) anyFollowed = true;
    }
    // While a target is followed (tracked or carried), the others are searched for on every few frames only,
    // so that following stays cheap; a target entering the view is still found within that many frames.
    if (searching && anyFollowed && m.options.searchEvery > 1) searching = (m.frameNumber % m.options.searchEvery) == 0;
    ++m.frameNumber;

    int frameFeatures = -1;
    if (searching) {
        m.extractor.Extract(gray, m.keypoints, m.descriptors);
        frameFeatures = static_cast<int>(m.keypoints.size());
        const int count = static_cast<int>(m.slots.size());
        const int budget = m.options.detectionsPerFrame > 0 ? m.options.detectionsPerFrame : count;
        int tried = 0;
        bool outlinesReady = false;
        for (int k = 0; k < count && tried < budget; ++k) {
            const std::size_t i = static_cast<std::size_t>((m.detectionTurn + k) % count);
            TrackedSlot& slot = m.slots[i];
            if (slot.tracking || found[i] || slot.carried) continue;
            ++tried;
            // Registration polishes a detection to sub-pixel accuracy; if it cannot, the detection was too
            // weak to trust. A picture with little texture can still register on a look-alike patch of the
            // table: the target's own picture must be seen where it is put.
            double blur = 0;
            const auto confirmed = [&](const cv::Matx33d& from, bool byOutline) {
                if (!m.tracker.Track(gray, *slot.target, from, steps[i], blur))
                    return byOutline && m.FitCard(gray, slot, from, kDetectedOutlineReach, blur, false, steps[i]);
                // Under heavy blur the flow can slide a small card along its smeared edges: when it moved the
                // outline far, whichever of the two looks more like the card stands.
                if (blur > 0) {
                    const Quad a = ProjectQuad(from, slot.target->outline);
                    const Quad b = ProjectQuad(steps[i].homography, slot.target->outline);
                    double moved = 0;
                    for (std::size_t c = 0; c < 4; ++c) moved = std::max(moved, static_cast<double>(cv::norm(a[c] - b[c])));
                    int cells = 0;
                    if (moved > kBlurredSlide * LongestSide(a) &&
                        TargetEvidence(gray, *slot.target, from, cells, blur) >
                            TargetEvidence(gray, *slot.target, steps[i].homography, cells, blur))
                        steps[i].homography = from;
                }
                return m.Seen(gray, slot, steps[i].homography, blur, kDetectedEvidence);
            };
            Detection detection;
            bool confirmedHere =
                m.detector.Detect(m.keypoints, m.descriptors, *slot.target, gray.size(), detection) &&
                confirmed(detection.homography, false);
            if (!confirmedHere) {
                // Plain and small targets, or a few features matched by chance: by the target's outline.
                // The frame's edges, the dearest source of outlines, on every other searched frame only.
                if (!outlinesReady)
                    m.outlines.Prepare(gray, (m.searchedFrames++ % 2) == 0, distorted ? cv::Mat() : WrapImage(frame));
                outlinesReady = true;
                cv::Matx33d guess;
                blur = 0;
                confirmedHere = m.outlines.Detect(gray, *slot.target, guess, blur) && confirmed(guess, true);
            }
            if (!confirmedHere) continue;
            found[i] = 1;
            detected[i] = 1;
            slot.blur = blur;
        }
        m.detectionTurn = count > 0 ? (m.detectionTurn + std::max(1, tried)) % count : 0;
    }

    for (std::size_t i = 0; i < m.slots.size(); ++i) {
        TrackedSlot& slot = m.slots[i];
        if (found[i]) {
            slot.carried = false;
            slot.carrier.Stop();
        } else if (justLost[i] || slot.carried) {
            m.Carry(slot, justLost[i], gray, steps[i]);
        }
    }
    if (gray.data == m.grayBuffer.data)
        std::swap(m.grayBuffer, m.previousGray);
    else
        gray.copyTo(m.previousGray);
    for (std::size_t i = 0; i < m.slots.size(); ++i)
        m.Finish(m.slots[i], static_cast<int>(i), found[i], detected[i], steps[i], dt, frameMean, frameFeatures,
                 gray.size());
    if (distorted)
        for (TargetResult& t : m.result.targets)
            if (IsShown(t.status))
                for (Point2& c : t.corners) {
                    const double x = (c.x - m.given.cx) / m.given.fx, y = (c.y - m.given.cy) / m.given.fy;
                    const double r2 = x * x + y * y, f = 1 + m.given.k1 * r2 + m.given.k2 * r2 * r2;
                    c = {static_cast<float>(x * f * m.given.fx + m.given.cx), static_cast<float>(y * f * m.given.fy + m.given.cy)};
                }
    if (m.globes.Count() > 0) {
        const std::size_t first = m.result.targets.size();
        m.globes.Process(frame, m.CameraFor(gray.size()), static_cast<int>(first), m.result.targets);
        for (std::size_t i = first; i < m.result.targets.size(); ++i) {
            const TargetResult& t = m.result.targets[i];
            m.reporter.Update(t.index, t.name, t.status, t.info, m.result.statusReports, m.result.infoReports);
        }
    }
    m.result.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return m.result;
}

bool ImageTracker::Impl::Seen(const cv::Mat& gray, const TrackedSlot& slot, const cv::Matx33d& homography,
                              double blur, double minEvidence, bool laidOut) const {
    int cells = 0;
    double layout = 1;
    const double evidence = TargetEvidence(gray, *slot.target, homography, cells, blur, laidOut ? &layout : nullptr);
    return (cells < kEvidenceCells || evidence >= minEvidence) && layout >= kMinLayout;
}

// The outline fitted to the card's edges near where `guess` puts it, if the card's own picture is seen there.
// A card being `following` may have a hand over one side or over its logo: one side may then be missing
// and less of its picture seen, as the fitted outline is held to three straight sides of the card where
// it was a frame ago.
bool ImageTracker::Impl::FitCard(const cv::Mat& gray, const TrackedSlot& slot, const cv::Matx33d& guess, double reach,
                                 double blur, bool following, TrackStep& step) const {
    const Quad expected = ProjectQuad(guess, slot.target->outline);
    if (!IsPlausibleQuad(expected, gray.size(), 100.0)) return false;
    const cv::Point2f from[4] = {slot.target->outline[0], slot.target->outline[1], slot.target->outline[2],
                                 slot.target->outline[3]};
    // Part of a card seen, or a covered side put where the others say, can pass for a narrower card: such
    // an outline must keep the shape the card last had when all of it was seen, lie wholly in the frame near
    // where it was expected, and show twice the cells of its picture; of those, the one that looks most like
    // the card stands.
    const cv::Rect2f inside(2.0f, 2.0f, static_cast<float>(gray.cols) - 4.0f, static_cast<float>(gray.rows) - 4.0f);
    double chosen = -1;  // the best score given, and whether its outline was partial
    bool partial = false;
    const auto score = [&](const Quad& fitted, int hidden) {
        if (!IsPlausibleQuad(fitted, gray.size(), 100.0)) return -1.0;
        const cv::Matx33d h(cv::getPerspectiveTransform(from, fitted.data()));
        int cells = 0;
        const double evidence = TargetEvidence(gray, *slot.target, h, cells, blur);
        if (cells < kFittedCells || evidence * cells < kFittedCells) return -1.0;
        const bool sameShape = slot.shape > 0 && std::abs(Proportion(fitted) / slot.shape - 1) <= kMaxShapeChange;
        if (hidden < 0 && evidence >= kDetectedEvidence) {
            // A hand's edge over a side can stand in for it: an outline off the card's last whole shape takes
            // its chance with those that leave a side out, and does not become the card's shape.
            return !following || slot.shape <= 0 || sameShape ? 1.0 : evidence;
        }
        if (!following || slot.shownMotion > kPartialMotion || !sameShape || evidence < kCoveredEvidence ||
            evidence * cells < 2 * kFittedCells)
            return -1.0;
        for (std::size_t c = 0; c < 4; ++c)
            if (!inside.contains(fitted[c]) || cv::norm(fitted[c] - expected[c]) > reach) return -1.0;
        return evidence;
    };
    const auto accept = [&](const Quad& fitted, int hidden) {
        const double s = score(fitted, hidden);
        if (s > chosen) chosen = s, partial = s < 1;
        return s;
    };
    Quad fitted;
    if (!FitOutline(gray, expected, reach, fitted, accept, following && slot.shape > 0 ? &slot.wholeOutline : nullptr))
        return false;
    step.partial = partial;
    step.homography = cv::Matx33d(cv::getPerspectiveTransform(from, fitted.data()));
    step.inliers = 4;  // the four sides
    step.visibleShare = ShareInside(fitted, gray.size());
    return true;
}

// A target that registration lost is carried by the surface it lies on, but only shown while part of it
// is in the frame and its own picture is still seen at the carried place; otherwise it is given up within
// kFramesWithoutEvidence + 1 frames, so it is never shown where it no longer is.
bool ImageTracker::Impl::Carry(TrackedSlot& slot, bool justLost, const cv::Mat& gray, TrackStep& step) {
    if (justLost) {
        slot.carrier.Start(previousGray, ProjectQuad(slot.homography, slot.target->outline));
        slot.framesCarried = 0;
        slot.framesWithoutEvidence = 0;
    }
    cv::Matx33d motion;
    const bool small = LongestSide(ProjectQuad(slot.homography, slot.target->outline)) <= kFittedUpTo;
    slot.carried = slot.framesCarried < (small ? std::min(kCarriedSmallFrames, options.extendedFrames)
                                               : options.extendedFrames) &&
                   slot.carrier.Follow(previousGray, gray, motion);
    if (slot.carried) {
        const cv::Matx33d carried = motion * slot.homography;
        const Quad quad = ProjectQuad(carried, slot.target->outline);
        int cells = 0;
        const bool seen = IsPlausibleQuad(quad, gray.size(), 100.0) &&
                          ShareInside(quad, gray.size()) >= kCarriedVisibleShare &&
                          TargetEvidence(gray, *slot.target, carried, cells) >= kCarriedEvidence &&
                          cells >= kCarriedEvidenceCells;
        slot.framesWithoutEvidence = seen ? 0 : slot.framesWithoutEvidence + 1;
        slot.carried = slot.framesWithoutEvidence <= kFramesWithoutEvidence && IsPlausibleQuad(quad, gray.size(), 100.0);
        slot.homography = carried;
        step.homography = carried;
        ++slot.framesCarried;
    }
    if (!slot.carried) slot.carrier.Stop();
    return slot.carried;
}

// [4] status and status detail -------------------------------------------------------------------------

void ImageTracker::Impl::Finish(TrackedSlot& slot, int index, bool found, bool detected, const TrackStep& step,
                                double dt, double frameMean, int frameFeatures, cv::Size frame) {
    TargetResult out;
    out.index = index;
    out.name = slot.target->info.name;
    out.detected = detected;
    const CameraIntrinsics& camera = CameraFor(frame);
    const ImageTargetInfo& info = slot.target->info;

    if (found) {
        const bool continuing = slot.tracking && !detected;
        slot.previousHomography = slot.homography;
        slot.haveMotion = continuing;
        slot.homography = step.homography;
        slot.tracking = true;
        const Quad quad = ProjectQuad(step.homography, slot.target->outline);
        if (!step.partial) {
            slot.shape = Proportion(quad);
            slot.wholeOutline = quad;
        }
        std::array<double, 8> raw;
        for (std::size_t c = 0; c < 4; ++c) {
            raw[2 * c] = quad[c].x;
            raw[2 * c + 1] = quad[c].y;
        }
        if (!continuing) slot.filter.Reset();
        const std::array<double, 8> smooth = options.smoothing ? slot.filter.Filter(raw, dt) : raw;
        Corners corners;
        double motion = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            corners[c] = {static_cast<float>(smooth[2 * c]), static_cast<float>(smooth[2 * c + 1])};
            if (slot.haveLast && continuing)
                motion = std::max(motion, static_cast<double>(std::hypot(corners[c].x - slot.lastCorners[c].x,
                                                                          corners[c].y - slot.lastCorners[c].y)));
        }
        Pose pose = slot.lastPose;
        EstimatePose(corners, info.widthMetres, info.heightMetres, camera, pose);
        slot.shownMotion = slot.lastShown && !detected ? MostMoved(slot.lastCorners, corners) : 1e9;
        slot.lastShown = true;
        slot.lastCorners = corners;
        slot.lastPose = pose;
        slot.lastMotion = motion;
        slot.haveLast = true;
        slot.framesSinceSeen = 0;

        out.status = SeenStatus(step.inliers, step.visibleShare, detected);
        out.corners = corners;
        out.pose = pose;
        out.inliers = step.inliers;
        out.info = SeenInfo(pose.Distance(), step.visibleShare, motion, frame.width, LongestSide(quad));
    } else {
        slot.tracking = false;
        slot.haveMotion = false;
        ++slot.framesSinceSeen;
        const bool extended = slot.carried;
        out.status = extended ? TargetStatus::EXTENDED_TRACKED : TargetStatus::NO_POSE;
        if (extended) {
            const Quad quad = ProjectQuad(step.homography, slot.target->outline);
            for (std::size_t c = 0; c < 4; ++c) out.corners[c] = {quad[c].x, quad[c].y};
            out.pose = slot.lastPose;
            EstimatePose(out.corners, info.widthMetres, info.heightMetres, camera, out.pose);
            slot.shownMotion = slot.lastShown ? MostMoved(slot.lastCorners, out.corners) : 1e9;
            slot.lastCorners = out.corners;
            slot.lastPose = out.pose;
        }
        slot.lastShown = extended;
        if (!extended) slot.shownMotion = 1e9;
        out.info = LostInfo(frameMean, frameFeatures, extended, slot.lastMotion, frame.width);
    }
    reporter.Update(index, out.name, out.status, out.info, result.statusReports, result.infoReports);
    result.targets.push_back(std::move(out));
}

}  // namespace globe::ar
