#pragma once
// The pose of a planar target of known size from where its corners appear (IPPE, exact for planes).
#include "ar/Pose.h"

namespace globe::ar {

// False (pose untouched) for invalid intrinsics, a non-positive size or corners IPPE cannot solve.
bool EstimatePose(const Corners& corners, float widthMetres, float heightMetres, const CameraIntrinsics& camera,
                  Pose& pose);

}  // namespace globe::ar
