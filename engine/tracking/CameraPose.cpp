#include "engine/tracking/CameraPose.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace globe {
namespace {

// Tracker camera axes to engine camera axes: only y turns over (down becomes up).
Vector3 ToEngineCamera(float x, float y, float z) { return {x, -y, z}; }

// The camera pose from where each object axis lands in engine camera axes (the columns of the
// object-to-camera rotation) and where the object's origin is.
CameraPose FromAxes(const Vector3& objectX, const Vector3& objectY, const Vector3& objectZ, const Vector3& offset) {
    // The inverse rotation's rows are those columns: it takes a camera direction into object space.
    auto toObject = [&](const Vector3& v) {
        return Vector3{Vector3::Dot(objectX, v), Vector3::Dot(objectY, v), Vector3::Dot(objectZ, v)};
    };
    CameraPose out;
    out.position = -toObject(offset);
    out.rotation = Quaternion::LookRotation(toObject(Vector3::forward), toObject(Vector3::up));
    return out;
}

}  // namespace

CameraPose CameraPose::FromTargetPose(const ar::Pose& pose) {
    const auto& r = pose.rotation;
    // Object x is target x, object y is target z (the face normal), object z is target y (picture up).
    return FromAxes(ToEngineCamera(r[0], r[3], r[6]), ToEngineCamera(r[2], r[5], r[8]), ToEngineCamera(r[1], r[4], r[7]),
                    ToEngineCamera(pose.translation[0], pose.translation[1], pose.translation[2]));
}

CameraPose CameraPose::FromGlobePose(const ar::Pose& pose) {
    const auto& r = pose.rotation;
    // Object x and y are globe x and y; object z is globe -z (the model faces 0 N 0 E toward -z).
    return FromAxes(ToEngineCamera(r[0], r[3], r[6]), ToEngineCamera(r[1], r[4], r[7]),
                    -ToEngineCamera(r[2], r[5], r[8]),
                    ToEngineCamera(pose.translation[0], pose.translation[1], pose.translation[2]));
}

void CameraPose::Place(const ar::Pose& targetToCamera, const Transform* target, Transform* camera, bool globe) {
    if (!target || !camera) return;
    const CameraPose local = globe ? FromGlobePose(targetToCamera) : FromTargetPose(targetToCamera);
    camera->SetPosition(target->TransformPoint(local.position));
    camera->SetRotation(target->Rotation() * local.rotation);
}

float CameraPose::VerticalFieldOfView(const ar::CameraIntrinsics& camera, int width, int height, float viewportAspect) {
    if (!camera.Valid() || width <= 0 || height <= 0 || !(viewportAspect > 0)) return 60.0f;
    // Covering: a viewport wider than the picture shows its full width and crops its height.
    const float pictureAspect = static_cast<float>(width) / static_cast<float>(height);
    const float shownHeight = viewportAspect > pictureAspect ? static_cast<float>(width) / viewportAspect
                                                             : static_cast<float>(height);
    return 2.0f * std::atan(shownHeight * 0.5f / camera.fy) * Mathf::Rad2Deg;
}

}  // namespace globe
