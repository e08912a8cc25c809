#pragma once
// SG::ArCamera, the camera switch of the textbook scene: outside AR the scene's camera clears to the
// content-page colour (34, 49, 106) and draws into Rt, which the content page's camera view shows; in AR it
// clears depth only, draws to the screen, and the AR view (the camera's descendants, collected at the end
// of its first frame, and the live camera picture) is shown. The static operations do nothing without a
// camera in the scene.
#include "engine/core/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <vector>

namespace globe::app::SG {

class ArCamera : public Component {
public:
    static constexpr Color Background{0.13333334f, 0.19215687f, 0.41568628f, 1};
    // The size of Rt when the template does not give one.
    static constexpr int RtWidth = 1200;
    static constexpr int RtHeight = 720;

    static inline Ref<ArCamera> sole;
    Ref<Camera> camera;
    std::shared_ptr<RenderTexture> Rt;
    std::vector<Ref<Transform>> trans;
    int rtWidth = RtWidth;
    int rtHeight = RtHeight;

    static void SetAr(bool b);
    void Set(bool b);
    static void SetColor();
    bool IsAr() const { return ar; }

    ArCamera() { wantsUpdate = wantsLateUpdate = false; }
    static void ResetForNewEngine() { sole.Reset(); }
    static void Bind(ClassBinder<ArCamera>& b);

protected:
    void Awake() override;
    void Start() override;

private:
    FrameTask Collect();
    bool ar = false;
};

}  // namespace globe::app::SG
