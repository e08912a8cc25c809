/*
 * Puts a tappable icon on an anchor of the globe and hides it while the anchor faces away from the
 * camera. Start picks a template and creates the icon as a child, LateUpdate shows or hides it,
 * and a tap opens the item. The anchor object's name serves both to find the template and as the
 * item's id.
 */
#include "app/globe/AddIconButton.h"

#include "app/content/DataDefine.h"
#include "app/detail/Detail.h"
#include "app/globe/ArCamera.h"
#include "app/globe/GameConsole.h"
#include "app/globe/GlobeIconLayout.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Template.h"

namespace globe::app {

namespace {

void SetLayerBelow(GameObject* o, int layer) {
    o->SetLayer(layer);
    for (Transform* child : o->transform()->Children()) SetLayerBelow(child->gameObject(), layer);
}

}  // namespace

void IconButtonTap(GameObject* anchor, const std::string& id) {
    // The order matters: a tap on the interface is dropped before it could open a cluster, and a
    // tap that opens a cluster does not also open the item.
    if (ArCamera::IsClickOnGUI() || GlobeIconLayout::TryOpenCluster(anchor)) return;
    GameConsole::OnModelButtonClick(id);
}

void AddIconButton::Bind(ClassBinder<AddIconButton>& b) {
    b.Field("UseFocus", &AddIconButton::UseFocus).Field("DefaultIcon", &AddIconButton::DefaultIcon);
}

std::string AddIconButton::IconTemplate(const std::string& category, const std::string& name, bool useFocus,
                                        const std::string& defaultIcon) {
    const std::string folder = "Blueprint" + category + "/";
    // Tried from the most specific to the most general. For category Animal and name lion with
    // focus: "BlueprintAnimal/Icon_lion", "BlueprintAnimal/Model_lion", the default icon, then
    // "IconButtonDefault". Without focus the second entry is empty and skipped.
    std::string candidates[] = {folder + "Icon_" + name, useFocus ? folder + "Model_" + name : std::string{},
                                defaultIcon, "IconButtonDefault"};
    for (const auto& c : candidates)
        if (!c.empty() && Resources::Exists(c, Template::Kind)) return c;
    return {};
}

void AddIconButton::Start() {
    // Keeps an icon that already exists instead of stacking a second one on it.
    if (icon) return;
    std::string path = IconTemplate(DataDefine::SortTemp, gameObject()->Name(), UseFocus, DefaultIcon);
    GameObject* o = path.empty() ? nullptr : Instantiate(path, transform());
    if (!o) return;
    icon = o;
    Transform* t = o->transform();
    t->SetLocalPosition(Vector3::zero);
    t->SetLocalEulerAngles(Vector3::zero);
    t->SetLocalScale(Vector3::one);
    // The steps below depend on UseFocus alone, so they also apply when an "Icon_" template was
    // the one found.
    if (!UseFocus) return;
    SetLayerBelow(o, Layers::Default);
    t->SetLocalScale({0.1f, 0.1f, 0.1f});
    // The small copy must not run the detail model's own behaviour (a constellation's sky and the like).
    if (auto* detail = o->GetComponent<Detail>()) GameObject::Destroy(detail);
    // Nor its pose: a pose clip that scales the model's root would grow the icon back to full size.
    if (auto* animator = o->GetComponent<Animator>()) GameObject::Destroy(animator);
}

void AddIconButton::LateUpdate() {
    GameObject* o = icon.Get();
    Camera* eye = Camera::Main();
    Transform* ball = transform()->Parent();
    if (!o || !eye || !ball) return;
    const Vector3 anchor = transform()->Position();
    const Vector3 outward = (anchor - ball->Position()).Normalized();
    const Vector3 toEye = (eye->transform()->Position() - anchor).Normalized();
    // The dot product is the cosine of the angle between the outward direction and the direction
    // to the eye. With the ball at the origin and the anchor at (1,0,0), an eye at (3,0,0) gives 1
    // and an eye at (0,0,3) about -0.32.
    const bool facing = Vector3::Dot(outward, toEye) >= kRimFacing;
    // Only the child icon is switched off; this object stays active, so LateUpdate can show the
    // icon again.
    if (o->ActiveSelf() != facing) o->SetActive(facing);
}

void AddIconButton::OnMouseUpAsButton() { IconButtonTap(gameObject(), gameObject()->Name()); }

GLOBE_COMPONENT(AddIconButton);

}  // namespace globe::app
