/*
 * Judges one frame's tracking against fixed limits. The functions keep no state, and the two that
 * pick a detail return the first cause that applies, so the order of their tests is the priority.
 */
#include "ar/internal/StatusRules.h"

namespace globe::ar {
namespace {

constexpr int kLimitedInliers = 20;
constexpr double kLimitedVisibleShare = 0.6;
constexpr double kTooFarPixels = 60;
constexpr double kTooFastShare = 0.08;  // of the frame width per frame
constexpr double kTooDarkMean = 35;
constexpr int kTooFewFeatures = 60;
constexpr float kNearestPlausibleMetres = 0.03f;
constexpr float kFarthestPlausibleMetres = 10.0f;

}  // namespace

TargetStatus SeenStatus(int inliers, double visibleShare, bool detected) {
    if (inliers < kLimitedInliers || visibleShare < kLimitedVisibleShare) return TargetStatus::LIMITED;
    return detected ? TargetStatus::DETECTED : TargetStatus::TRACKED;
}

TargetStatusInfo SeenInfo(float distance, double visibleShare, double motion, int frameWidth, double sizePixels) {
    if (distance < kNearestPlausibleMetres || distance > kFarthestPlausibleMetres)
        return TargetStatusInfo::WRONG_SCALE;
    if (visibleShare < kLimitedVisibleShare) return TargetStatusInfo::PARTLY_OUT_OF_VIEW;
    // The limit grows with the frame: at 640 pixels wide a motion above 51.2 pixels is too fast,
    // at 1280 one above 102.4.
    if (motion > kTooFastShare * frameWidth) return TargetStatusInfo::TOO_FAST;
    if (sizePixels < kTooFarPixels) return TargetStatusInfo::TOO_FAR;
    return TargetStatusInfo::NORMAL;
}

TargetStatusInfo LostInfo(double frameMean, int frameFeatures, bool extended, double lastMotion, int frameWidth) {
    if (frameMean < kTooDarkMean) return TargetStatusInfo::TOO_DARK;
    // The lower bound keeps an uncounted -1 from reading as a frame without features; a real count
    // of 0 is reported.
    if (frameFeatures >= 0 && frameFeatures < kTooFewFeatures) return TargetStatusInfo::TOO_FEW_FEATURES;
    if (extended && lastMotion > kTooFastShare * frameWidth) return TargetStatusInfo::TOO_FAST;  // the likely reason
    return TargetStatusInfo::NORMAL;
}

}  // namespace globe::ar
