#pragma once
// The camera rig that looks at a detail model (the template "DetailCamera"): the user orbits and zooms
// it by touch, and it shows a ground under the model. At most one rig exists. The static operations act
// on that rig and do nothing (Get: null) when there is none; a template without a camera, transform or
// ground leaves those parts out.
#include "app/globe/TranformHandle.h"
#include "engine/core/Rect.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class DetailCamera : public Component {
public:
    static inline Ref<DetailCamera> sole;
    TranformHandle tc;
    Ref<Transform> TransformCamera;
    Ref<Camera> mCamera;
    Ref<GameObject> GoLandParent;
    Ref<GameObject> GoLand;
    // When false, touches are ignored; the last orbit is still applied each frame.
    bool active = true;

    // Creates the rig unless one exists, orbiting (0, 0.4, 0) from 1.5 away at pitch 30 and yaw 270
    // (distance 1 to 5, pitch 0 to 80). Nothing when the template is missing.
    static void Create();
    // The same with the given orbit: pitch `x` and yaw `y` in degrees, distance `dis` limited to
    // `min`..`max`, pitch limited to `a`..`b`, around `focus`.
    static void Create(float x, float y, float dis, float min, float max, float a, float b, Vector3 focus);
    static void TryDestroy();
    static void SetActive(bool active);
    // The camera's viewport in a landscape window: normalised x, y, width, height from the bottom-left.
    // In an upright window the model stands in the upper part, above the views' text panels.
    static void SetViewTect(Rect rect);
    // The whole window whatever its shape (camera mode), or back to the viewport above.
    static void SetFullScreen(bool full);
    static void SetLandParent(bool b);
    static void SetLand(bool b);
    static Camera* Get();

    static void Bind(ClassBinder<DetailCamera>& b);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ApplyView();
    Rect view{0, 0, 1, 1};
    bool fullScreen = false;
};

}  // namespace globe::app
