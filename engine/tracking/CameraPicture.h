#pragma once
// Copies a camera frame of the tracker (rows from the top, grey, BGR or BGRA) into an engine texture
// (RGBA rows from the bottom), so that the AR scene can draw the live picture behind everything.
#include "ar/Image.h"

namespace globe {

class Texture;

// Resizes the texture when the frame's size differs and fills it opaque. An invalid frame leaves the
// texture as it was and returns false.
bool CopyCameraPicture(const ar::Image& frame, Texture& texture);

}  // namespace globe
