#pragma once
// Puts a card's outline exactly on its edge against the table: each side of a guessed outline is moved to
// the strongest straight edge within reach across it. A plain card has too few corners of its own for
// optical flow once blur or distance smear them, but its four sides stay straight edges, and the middle of
// a smeared edge is where the edge is.
#include "ar/internal/QuadGeometry.h"

#include <opencv2/core.hpp>

#include <functional>

namespace globe::ar {

// How much a fitted outline looks like the card, or a negative value when it is not the card;
// `hiddenSide` is the side left out (from corner k to k + 1), or -1 when all four sides were fitted. A
// score of 1 or more takes the outline at once.
using OutlineCheck = std::function<double(const Quad& fitted, int hiddenSide)>;

// False when some side has no straight edge of one polarity along most of it within `reach` pixels of
// the guess (the card moved further, is covered along that side, or is not there); `fitted` is then
// unspecified. `frame` is grey. With `accept`, one side may be missing or covered (a hand over it): it is
// then put where the other three say, in the proportions of `shape` (the card's outline where all of it
// was last seen) or else of the guess. The outline with all four sides and those with each side left out
// in turn are scored by `accept`, and the best one it does not refuse is kept.
bool FitOutline(const cv::Mat& frame, const Quad& guess, double reach, Quad& fitted, const OutlineCheck& accept = {},
                const Quad* shape = nullptr);

}  // namespace globe::ar
