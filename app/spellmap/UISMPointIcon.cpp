#include "app/spellmap/UISMPointIcon.h"

#include "app/spellmap/UIDialogSpellMap.h"
#include "app/spellmap/UISMBottomButton.h"
#include "app/spellmap/UISMLandArea.h"
#include "engine/input/Input.h"
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>

namespace globe::app {

void UISMPointIcon::Bind(ClassBinder<UISMPointIcon>& b) {
    b.Field("mRectTransform", &UISMPointIcon::mRectTransform).Field("ImageIcon", &UISMPointIcon::ImageIcon);
}

Vector2 UISMPointIcon::UpdatePoint(const Vector2& point) const {
    RectTransform* rect = canvasRect.Get();
    if (!rect) return point;
    const Vector3 local = rect->InverseTransformPoint({point.x, point.y, rect->Position().z});
    return {local.x, local.y};
}

void UISMPointIcon::FollowPointer() {
    if (auto* rt = mRectTransform.Get()) rt->SetAnchoredPosition(UpdatePoint(Input::MousePosition()));
}

void UISMPointIcon::Update() {
    if (Input::GetMouseButton(0)) FollowPointer();
}

void UISMPointIcon::TakeShapeOf(UISMLandArea& region) {
    RectTransform* picture = mRectTransform.Get();
    RectTransform* place = region.rectTransform();
    if (!picture || !place) return;
    // The region's size on screen, in the picture's own units.
    const float pictureScale = std::max(picture->LossyScale().x, 1e-6f);
    float scale = place->LossyScale().x / pictureScale;
    const Vector2 size = place->Size() * scale;
    const float longest = std::max(size.x, size.y);
    if (longest > 0 && longest < kSmallestSide) scale *= kSmallestSide / longest;
    picture->SetSizeDelta(place->Size() * scale);

    auto* trigger = GetComponent<PolygonCollider2D>();
    auto* shape = region.GetComponent<PolygonCollider2D>();
    if (!trigger || !shape) return;
    std::vector<std::vector<Vector2>> paths = shape->Paths();
    for (auto& path : paths)
        for (Vector2& p : path) p = (p + shape->offset) * scale;
    trigger->SetPaths(std::move(paths));
}

void UISMPointIcon::OnButtonDown(UISMBottomButton& piece, RectTransform* rect) {
    canvasRect = rect;
    mUISMBottomButton = &piece;
    if (Input::GetMouseButton(0)) FollowPointer();
    if (auto* dialog = UIDialogSpellMap::instance.Get())
        if (auto it = dialog->UISMLandAreas.find(piece.ID); it != dialog->UISMLandAreas.end() && it->second)
            TakeShapeOf(*it->second);
    gameObject()->SetActive(true);
    UISMLandAreas.clear();
    if (auto* icon = ImageIcon.Get()) icon->sprite = piece.ImageLand ? piece.ImageLand->sprite : nullptr;
}

void UISMPointIcon::OnButtonUp() {
    UISMBottomButton* piece = mUISMBottomButton.Get();
    if (piece)
        for (const Ref<UISMLandArea>& area : UISMLandAreas)
            if (area && area->ID == piece->ID) {
                if (auto* dialog = UIDialogSpellMap::instance.Get()) dialog->SetComplete(piece->ID);
                break;
            }
    gameObject()->SetActive(false);
}

void UISMPointIcon::OnTriggerEnter2D(Collider2D& other) {
    auto* area = other.GetComponent<UISMLandArea>();
    if (!area) return;
    if (std::none_of(UISMLandAreas.begin(), UISMLandAreas.end(), [area](const Ref<UISMLandArea>& a) { return a == area; }))
        UISMLandAreas.emplace_back(area);
}

void UISMPointIcon::OnTriggerExit2D(Collider2D& other) {
    auto* area = other.GetComponent<UISMLandArea>();
    std::erase_if(UISMLandAreas, [area](const Ref<UISMLandArea>& a) { return !a || a == area; });
}

GLOBE_COMPONENT(UISMPointIcon);

}  // namespace globe::app
