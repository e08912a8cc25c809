/*
 * Lines up child rects in a column or a row and fits rects to their content. Layout moves children
 * but never resizes them; ContentSizeFitter resizes its own rect from the size a group or text
 * asks for. RebuildLayout runs both over a tree, from the leaves up.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace globe {
namespace {

// Hidden children are left out, so they take neither room nor spacing.
std::vector<RectTransform*> ShownChildren(const Transform* t) {
    std::vector<RectTransform*> out;
    for (Transform* c : t->Children())
        if (auto* r = dynamic_cast<RectTransform*>(c); r && r->gameObject()->ActiveSelf()) out.push_back(r);
    return out;
}

}  // namespace

void LayoutGroup::Bind(ClassBinder<LayoutGroup>& b) {
    b.Field("padding", &LayoutGroup::padding).Field("spacing", &LayoutGroup::spacing).Field("vertical", &LayoutGroup::vertical);
}
void VerticalLayoutGroup::Bind(ClassBinder<VerticalLayoutGroup>& b) { b.Inherit<LayoutGroup>(); }
void HorizontalLayoutGroup::Bind(ClassBinder<HorizontalLayoutGroup>& b) { b.Inherit<LayoutGroup>(); }

Vector2 LayoutGroup::PreferredSize() const {
    float along = 0, across = 0;
    auto children = ShownChildren(transform());
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 s = children[i]->SizeDelta();
        // Spacing goes only between children: three of 90 with a spacing of 10 need 290.
        along += (vertical ? s.y : s.x) + (i ? spacing : 0);
        across = std::max(across, vertical ? s.x : s.y);
    }
    // x and y pad the left and right, z and w the top and bottom.
    float padX = padding.x + padding.y, padY = padding.z + padding.w;
    return vertical ? Vector2{across + padX, along + padY} : Vector2{along + padX, across + padY};
}

Vector2 LayoutGroup::Layout() {
    if (!rectTransform()) return {};
    float cursor = 0;
    for (RectTransform* c : ShownChildren(transform())) {
        // Each child hangs from the group's top-left corner by its own top-left corner.
        c->SetAnchorMin({0, 1});
        c->SetAnchorMax({0, 1});
        Vector2 s = c->SizeDelta();
        Vector2 pivot = c->Pivot();
        float x = padding.x + (vertical ? 0 : cursor);
        float y = -padding.z - (vertical ? cursor : 0);
        // Moves from the child's top-left corner to its pivot, with y pointing up: a 100 by 40
        // child with a centred pivot and its corner at (0, 0) gets (50, -20).
        c->SetAnchoredPosition({x + pivot.x * s.x, y - (1 - pivot.y) * s.y});
        cursor += (vertical ? s.y : s.x) + spacing;
    }
    return PreferredSize();
}

void ContentSizeFitter::Bind(ClassBinder<ContentSizeFitter>& b) {
    b.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Fit() {
    RectTransform* self = rectTransform();
    if (!self) return;
    // The present size is the fallback when there is neither a group nor a text.
    Vector2 preferred = self->Size();
    if (auto* group = GetComponent<LayoutGroup>())
        preferred = group->Layout();
    else if (auto* text = GetComponent<Text>())
        preferred = {text->PreferredWidth(), text->PreferredHeight()};
    if (horizontalFit == FitMode::PreferredSize) self->SetSizeWithCurrentAnchors(true, preferred.x);
    if (verticalFit == FitMode::PreferredSize) self->SetSizeWithCurrentAnchors(false, preferred.y);
}

void RebuildLayout(GameObject* root) {
    if (!root) return;
    // Children go first because a group reads their sizes, which their own fitters may change.
    for (Transform* c : root->transform()->Children()) RebuildLayout(c->gameObject());
    // Fit already runs the Layout of a group on the same object, hence the else.
    if (auto* fitter = root->GetComponent<ContentSizeFitter>())
        fitter->Fit();
    else if (auto* group = root->GetComponent<LayoutGroup>())
        group->Layout();
}

GLOBE_COMPONENT(LayoutGroup);
GLOBE_COMPONENT(VerticalLayoutGroup);
GLOBE_COMPONENT(HorizontalLayoutGroup);
GLOBE_COMPONENT(ContentSizeFitter);

}  // namespace globe
