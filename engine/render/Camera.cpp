/*
 * Keeps the list of enabled cameras and converts between world space and screen pixels. OnEnable
 * and OnDisable maintain the list, and AllCameras sorts a copy of it, from which Main takes its
 * pick. Both conversions start from PixelRect, so they follow the target texture's size and the
 * viewport rect.
 */
#include "engine/render/Camera.h"

#include "engine/backend/Application.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace globe {

void Camera::Bind(ClassBinder<Camera>& b) {
    b.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("rect", &Camera::rect)
        .Field("cullingMask", &Camera::cullingMask);
}

void Camera::OnEnable() {
    // Enabling again takes a new number, so the camera moves behind others of equal depth.
    order = ++counter;
    enabled.push_back(this);
}

void Camera::OnDisable() {
    std::erase(enabled, this);
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out = enabled;
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->order < b->order;
    });
    return out;
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : AllCameras()) {
        if (c->gameObject()->Tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    // With no tagged camera this is the first in drawing order, the one of lowest depth.
    return first;
}

Rect Camera::PixelRect() const {
    Vector2 size = targetTexture ? Vector2{static_cast<float>(targetTexture->Width()),
                                           static_cast<float>(targetTexture->Height())}
                                 : Application::ScreenSize();
    return {rect.x * size.x, rect.y * size.y, rect.width * size.x, rect.height * size.y};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    Transform* t = transform();
    // Uses a scale of one, so scaling the object doesn't distort the view. The z flip below turns
    // the camera's forward +z into -z: a point 5 units ahead gets z = -5.
    Matrix4x4 world = Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::one);
    return Matrix4x4::Scale({1, 1, -1}) * world.Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const Vector2& p) const {
    Rect r = PixelRect();
    // Maps the viewport to -1..1: in one 800 pixels wide starting at 100, pixel 300 gives -0.5. A
    // viewport without width uses its centre.
    float nx = r.width > 0 ? (p.x - r.x) / r.width * 2 - 1 : 0;
    float ny = r.height > 0 ? (p.y - r.y) / r.height * 2 - 1 : 0;
    float tanHalf = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
    // A point on the plane one unit ahead, where the view's half height is tanHalf, about 0.577 at
    // 60 degrees.
    Vector3 local{nx * tanHalf * Aspect(), ny * tanHalf, 1};
    Transform* t = transform();
    return {t->Position(), (t->Rotation() * local).Normalized()};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector4 clip = ProjectionMatrix() * (WorldToCameraMatrix() * Vector4{world.x, world.y, world.z, 1});
    Rect r = PixelRect();
    // A point level with the camera has no projection, and dividing by its w would blow up. Points
    // behind keep a negative z, which callers can test.
    if (std::abs(clip.w) < 1e-6f) return {0, 0, 0};
    return {r.x + (clip.x / clip.w * 0.5f + 0.5f) * r.width, r.y + (clip.y / clip.w * 0.5f + 0.5f) * r.height,
            clip.w};
}

GLOBE_COMPONENT(Camera);

}  // namespace globe
