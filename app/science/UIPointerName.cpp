#include "app/science/UIPointerName.h"

#include "app/science/UILesson.h"
#include "engine/scene/Template.h"

namespace globe::app {

namespace {
constexpr float kNameOffset = 320;
constexpr float kCheckEvery = 0.5f;
}  // namespace

void UIPointerName::Bind(ClassBinder<UIPointerName>& b) {
    b.Field("TextName", &UIPointerName::TextName)
        .Field("TransformLine", &UIPointerName::TransformLine)
        .Field("RectTransformName", &UIPointerName::RectTransformName)
        .Field("m_RectTransform", &UIPointerName::m_RectTransform)
        .Message("ButtonClick", &UIPointerName::ButtonClick);
}

UIPointerName* UIPointerName::Create(const std::string& name, std::function<void()> action, Transform* point,
                                     Transform* center) {
    GameObject* o = Instantiate("UIPointerName");
    UIPointerName* label = o ? o->GetComponent<UIPointerName>() : nullptr;
    if (!label) {
        if (o) GameObject::Destroy(o);
        return nullptr;
    }
    label->SetInfo(name, std::move(action), point, center);
    return label;
}

void UIPointerName::SetInfo(const std::string& name, std::function<void()> action, Transform* p, Transform* c) {
    if (Text* t = TextName.Get()) t->SetText(name);
    point = p;
    center = c;
    ActionButtonClick = std::move(action);
    CheckUIDirection();
}

void UIPointerName::OnEnable() { StartCoroutine("ICheckUIDirection", ICheckUIDirection()); }

FrameTask UIPointerName::ICheckUIDirection() {
    for (;;) {
        CheckUIDirection();
        co_await WaitSeconds(kCheckEvery);
    }
}

void UIPointerName::CheckUIDirection() {
    const Transform* p = point.Get();
    const Transform* c = center.Get();
    if (!p || !c) return;
    Direction(UILesson::WorldToUIPoint(p->Position()).x > UILesson::WorldToUIPoint(c->Position()).x);
}

void UIPointerName::Direction(bool right) {
    if (Transform* line = TransformLine.Get()) line->SetLocalScale({right ? 1.0f : -1.0f, 1, 1});
    if (RectTransform* box = RectTransformName.Get()) box->SetAnchoredPosition3D({right ? kNameOffset : -kNameOffset, 0, 0});
}

void UIPointerName::LateUpdate() {
    const Transform* p = point.Get();
    RectTransform* rect = m_RectTransform.Get();
    if (p && rect) rect->SetAnchoredPosition3D(UILesson::WorldToUIPoint(p->Position()));
}

void UIPointerName::ButtonClick() {
    if (ActionButtonClick) ActionButtonClick();
}

GLOBE_COMPONENT(UIPointerName);

}  // namespace globe::app
