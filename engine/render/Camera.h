#pragma once
// A camera draws the objects whose layer is in its culling mask, from its transform looking along
// +z, with a perspective projection of vertical field of view `fieldOfView` degrees. Cameras draw in
// order of `depth` (lower first) into the screen, or into `targetTexture` when set; `rect` is the part of
// the target it covers (0..1 of its width and height, from the bottom-left). Before drawing it clears to
// `backgroundColor` (SolidColor or Skybox: there is no sky, the colour stands for it), clears the depth
// only (Depth) or nothing (Nothing). The main camera is the enabled one tagged "MainCamera", else the
// first enabled one.
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace globe {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
};

class Camera : public Component {
public:
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    Rect rect{0, 0, 1, 1};
    float depth = 0;
    unsigned cullingMask = 0xFFFFFFFFu;
    std::shared_ptr<RenderTexture> targetTexture;

    // The enabled cameras on shown objects, in order of depth (then of creation).
    static std::vector<Camera*> AllCameras();
    // Null when there is none.
    static Camera* Main();

    // The size in pixels of what it draws into (its target texture's, else the screen's) times `rect`.
    Rect PixelRect() const;
    float Aspect() const;
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    // Screen pixels (origin bottom-left) to a ray from the camera, and back; z of the point is its
    // distance in front of the camera.
    Ray ScreenPointToRay(const Vector2& screenPoint) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    static void Bind(ClassBinder<Camera>& b);
    Camera() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Camera*> enabled;
    static inline unsigned long long counter = 0;
    unsigned long long order = 0;
};

}  // namespace globe

#include "engine/scene/FieldReader.h"
GLOBE_ENUM_NAMES(globe::CameraClearFlags, "Skybox", "SolidColor", "Depth", "Nothing");
