/*
 * Shows a panorama picture on a renderer and switches its view between touch and gyroscope
 * control. Add records the newest panorama in `instance` and starts loading its picture; OnGyro
 * and OffGyro act on that instance and do nothing when it is gone.
 */
#include "app/vr/DetailGoVR.h"

#include "app/content/ReadFile.h"
#include "engine/render/Texture.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

namespace globe::app {

void DetailGoVR::Bind(ClassBinder<DetailGoVR>& b) {
    b.Field("MeshRendererVRContent", &DetailGoVR::MeshRendererVRContent)
        .Field("m_GyroController", &DetailGoVR::m_GyroController)
        .Field("m_RotateAxisXYZ", &DetailGoVR::m_RotateAxisXYZ);
}

GameObject* DetailGoVR::Add(const std::string& id) {
    GameObject* o = Instantiate("DetailGoVR");
    if (!o) return nullptr;
    auto* content = o->GetComponent<DetailGoVR>();
    // Without the component the bare object is still returned, and `instance` keeps its earlier
    // value.
    if (!content) return o;
    instance = content;
    content->Set(id);
    return o;
}

// The id is taken by value because the coroutine can outlive the caller's string.
Task<> DetailGoVR::Set(std::string id) {
    Ref<DetailGoVR> self(this);
    std::shared_ptr<Texture> picture = co_await ReadFile::GetTexture("Texture_VR/" + id + ".jpg");
    DetailGoVR* content = self.Get();
    // The panorama may be closed during loading, or its picture may fail to load; either way the
    // material stays as it was.
    if (!content || content->gameObject()->MarkedForDestruction() || !picture) co_return;
    picture->SetReadable(false);
    if (auto* sphere = content->MeshRendererVRContent.Get()) sphere->OwnMaterial().mainTexture = std::move(picture);
}

void DetailGoVR::OnGyro() {
    DetailGoVR* live = instance.Get();
    if (!live) return;
    // Touch control is switched off and its axis and rotation zeroed before the gyroscope
    // attaches, so no earlier drag is left in the view.
    if (auto* touch = live->m_RotateAxisXYZ.Get()) {
        touch->SetEnabled(false);
        touch->axisValue = 0;
        touch->transform()->SetLocalEulerAngles(Vector3::zero);
    }
    if (auto* gyro = live->m_GyroController.Get()) gyro->AttachGyro();
}

void DetailGoVR::OffGyro() {
    DetailGoVR* live = instance.Get();
    if (!live) return;
    // The gyroscope lets go before touch control returns, so the two never drive the view
    // together.
    if (auto* gyro = live->m_GyroController.Get()) gyro->DetachGyro();
    if (auto* touch = live->m_RotateAxisXYZ.Get()) touch->SetEnabled(true);
}

GLOBE_ON_ENGINE_START(DetailGoVRState) { DetailGoVR::instance.Reset(); }

GLOBE_COMPONENT(DetailGoVR);

}  // namespace globe::app
