#pragma once
// The rules that turn one frame's tracking of a target (a print or a globe) into its status and status
// detail, shared so that every kind of target coaches the user the same way.
#include "ar/TargetStatus.h"

namespace globe::ar {

// A target seen this frame: LIMITED while few correspondences agree or little of it is in view, else
// DETECTED (found by search this frame) or TRACKED.
TargetStatus SeenStatus(int inliers, double visibleShare, bool detected);

// Why a seen target's pose may be poor: an implausible distance (metres), a part out of view, a motion of
// more than a share of the frame width per frame (pixels), or a size on screen (the longest side of a
// print, the diameter of a ball, in pixels) too small.
TargetStatusInfo SeenInfo(float distance, double visibleShare, double motion, int frameWidth, double sizePixels);

// Why a target is not seen: a dark frame (mean grey level), a frame with few features (-1: not counted),
// or a fast motion when it was lost (for a target still EXTENDED_TRACKED).
TargetStatusInfo LostInfo(double frameMean, int frameFeatures, bool extended, double lastMotion, int frameWidth);

}  // namespace globe::ar
