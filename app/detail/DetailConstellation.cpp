#include "app/detail/DetailConstellation.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"

#include <vector>

namespace globe::app {
namespace {

// An instance of `name` under `parent`, placed exactly on it.
void Dress(const char* name, Transform* parent) {
    GameObject* o = Instantiate(name, parent);
    if (!o) return;
    Transform* t = o->transform();
    t->SetLocalPosition(Vector3::zero);
    t->SetLocalRotation(Quaternion::identity);
    t->SetLocalScale(Vector3::one);
}

void Below(Transform* t, std::vector<Transform*>& out) {
    for (Transform* child : t->Children()) {
        out.push_back(child);
        Below(child, out);
    }
}

// Every transform below `parent` at any depth, the parent itself left out; taken before any is dressed.
void DressAllBelow(Transform* parent, const char* name) {
    if (!parent) return;
    std::vector<Transform*> points;
    Below(parent, points);
    for (Transform* point : points) Dress(name, point);
}

}  // namespace

void DetailConstellation::Bind(ClassBinder<DetailConstellation>& b) {
    b.Inherit<Detail>()
        .Field("TransformStarsParent", &DetailConstellation::TransformStarsParent)
        .Field("TransformLinesParent", &DetailConstellation::TransformLinesParent);
}

void DetailConstellation::Start() {
    CreateSkybox();
    CreateStars();
    CreateLines();
    if (auto* camera = gameObject()->GetComponentInChildren<Camera>(true)) {
        Transform* eye = camera->transform();
        const Vector3 angles = eye->EulerAngles();
        // Distance 0: the camera turns on the spot instead of orbiting, and pinching cannot move it.
        look.Load(eye, angles.x > 180 ? angles.x - 360 : angles.x, angles.y, 0, 0, 0, -80, 80, eye->Position());
    }
}

void DetailConstellation::Update() { look.InputStep(); }
void DetailConstellation::LateUpdate() { look.ApplyStep(); }

void DetailConstellation::CreateSkybox() {
    Transform* sky = transform()->Find("Sky");
    Dress("Constellation_Skybox", sky ? sky : transform());
}
void DetailConstellation::CreateStars() { DressAllBelow(TransformStarsParent.Get(), "Constellation_StarElement"); }
void DetailConstellation::CreateLines() { DressAllBelow(TransformLinesParent.Get(), "Constellation_LineElement"); }

GLOBE_COMPONENT(DetailConstellation);

}  // namespace globe::app
