#pragma once
// Where the AR camera stands relative to an image target's scene object, from the tracker's pose.
//
// The tracker speaks its own camera convention (x right, y down, z out of the lens; target frame at the
// picture's centre, x toward its right edge, y toward its top edge, z out of the printed face). A target's
// scene object holds its picture in the local x-z plane instead: centred on the origin, its right edge
// toward +x, its top edge toward +z, the printed face looking up (+y), one metre of print per local unit.
// The camera itself looks along its +z with +y up, as every engine camera does.
#include "ar/Pose.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace globe {

class Transform;

struct CameraPose {
    Vector3 position;     // in the target object's local space
    Quaternion rotation;  // relative to the target object's rotation

    // The camera pose for a target-to-camera pose of the tracker. A rotation that is not a rotation
    // (zero or mirrored rows) gives some orientation but never NaN.
    static CameraPose FromTargetPose(const ar::Pose& targetToCamera);
    // The same for a globe target. Its globe frame (origin at the centre, +y through the north pole, +z
    // through 0 N 0 E, +x through 0 N 90 E, right-handed) sits in the target object as the globe model does:
    // north toward +y, east (90 E) toward +x, 0 N 0 E toward -z, one metre per local unit.
    static CameraPose FromGlobePose(const ar::Pose& globeToCamera);
    // Moves `camera` so that it sees `target` as the pose says (of a globe target when `globe`). Null
    // transforms are left alone.
    static void Place(const ar::Pose& targetToCamera, const Transform* target, Transform* camera, bool globe = false);
    // The vertical field of view (degrees) of a viewport of this aspect that shows what the picture
    // camera saw, when the picture (width × height pixels) is scaled to cover the viewport and centred,
    // as the camera background draws it.
    static float VerticalFieldOfView(const ar::CameraIntrinsics& camera, int width, int height, float viewportAspect);
};

}  // namespace globe
