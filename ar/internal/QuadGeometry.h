#pragma once
// Checks on where a homography puts a target's outline in the frame.
#include <opencv2/core.hpp>

#include <array>

namespace globe::ar {

using Quad = std::array<cv::Point2f, 4>;

Quad ProjectQuad(const cv::Matx33d& homography, const Quad& outline);
double QuadArea(const Quad& quad);
double LongestSide(const Quad& quad);
// Mean length of the first and third sides over that of the second and fourth (0 for a degenerate quad).
double Proportion(const Quad& quad);
// Share of the quad's area inside the frame, from a coarse sampling (0 for a degenerate quad).
double ShareInside(const Quad& quad, cv::Size frame);
// A convex, counter-mirrored outline with an area from minArea up to 16 frames, no side shorter than
// 1/12 of the longest one, and finite corners. False for anything else.
bool IsPlausibleQuad(const Quad& quad, cv::Size frame, double minArea);
// How far `to` is from the nearest affine image of `from`: the largest corner residual as a share of `to`'s
// longest side. Between two frames a print moves almost affinely, so a large value means a warped outline.
double AffineResidual(const Quad& from, const Quad& to);

}  // namespace globe::ar
