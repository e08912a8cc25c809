#pragma once
// A printable globe-map picture drawn from a seed: ocean, continents, graticule, labels and a frame. The
// demo feed uses it when no picture is given; tests and benchmarks use it as a target of known content.
#include "ar/Image.h"

namespace globe::ar {

// A BGR picture; the same seed always gives the same picture. Sizes below 64 pixels are raised to 64.
Image DrawSampleTarget(int width, int height, unsigned seed);

}  // namespace globe::ar
