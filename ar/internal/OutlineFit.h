#pragma once
// Puts a card's outline exactly on its edge against the table: each side of a guessed outline is moved to
// the strongest straight edge within reach across it. A plain card has too few corners of its own for
// optical flow once blur or distance smear them, but its four sides stay straight edges, and the middle of
// a smeared edge is where the edge is.
#include "ar/internal/QuadGeometry.h"

#include <opencv2/core.hpp>

namespace globe::ar {

// False when some side has no straight edge of one polarity along most of it within `reach` pixels of
// the guess (the card moved further, is covered along that side, or is not there); `fitted` is then
// unspecified. `frame` is grey.
bool FitOutline(const cv::Mat& frame, const Quad& guess, double reach, Quad& fitted);

}  // namespace globe::ar
