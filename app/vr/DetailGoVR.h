#pragma once
// The scene content of a panorama: an inward-facing sphere that shows the picture
// "Texture_VR/<id>.jpg" around a viewpoint, the viewpoint's gyroscope controller and its one-finger
// touch rotation. The content created last is the live one; the mode switches act on it.
#include "app/vr/VRGyroController.h"
#include "app/vr/VRRotateAxisXYZ.h"
#include "engine/core/Task.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace globe::app {

class DetailGoVR : public Component {
public:
    // The live content; none once it is destroyed.
    static inline Ref<DetailGoVR> instance;

    Ref<MeshRenderer> MeshRendererVRContent;
    Ref<VRGyroController> m_GyroController;
    Ref<VRRotateAxisXYZ> m_RotateAxisXYZ;

    // Creates the content of panorama `id`, makes it the live one and starts loading its picture; null
    // when the template is missing (content without a DetailGoVR at its root is returned as it is).
    static GameObject* Add(const std::string& id);
    // Puts the panorama picture on the sphere once it has loaded; content destroyed meanwhile is left alone.
    Task<> Set(std::string id);

    // Gyroscope control: touch rotation off and reset to straight ahead, the gyroscope attached.
    static void OnGyro();
    // Touch control: the gyroscope detached (the heading kept), touch rotation on.
    static void OffGyro();

    static void Bind(ClassBinder<DetailGoVR>& b);
    DetailGoVR() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe::app
