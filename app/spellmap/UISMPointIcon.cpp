/*
 * Carries a puzzle piece from the strip to the map. OnButtonDown takes the piece, gives the
 * picture the shape of the region with the same ID and switches it on; while the button is held,
 * Update keeps it under the pointer. Meanwhile the trigger callbacks keep the list of regions
 * touched, and OnButtonUp searches that list for the piece's own ID and tells the dialog.
 */
#include "app/spellmap/UISMPointIcon.h"

#include "app/spellmap/UIDialogSpellMap.h"
#include "app/spellmap/UISMBottomButton.h"
#include "app/spellmap/UISMLandArea.h"
#include "engine/input/Input.h"
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

namespace globe::app {

void UISMPointIcon::Bind(ClassBinder<UISMPointIcon>& b) {
    b.Field("mRectTransform", &UISMPointIcon::mRectTransform).Field("ImageIcon", &UISMPointIcon::ImageIcon);
}

Vector2 UISMPointIcon::UpdatePoint(const Vector2& point) const {
    RectTransform* rect = canvasRect.Get();
    if (!rect) return point;
    // The pixel x and y serve directly as world coordinates; the rect's own z supplies the missing
    // depth.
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
    // A region scale of 2 and a picture scale of 0.5 give 4, so 30 region units become 120 picture
    // units. The floor above keeps the division finite when the picture's scale is zero.
    float scale = place->LossyScale().x / pictureScale;
    const Vector2 size = place->Size() * scale;
    const float longest = std::max(size.x, size.y);
    // Both sides grow by the same factor: 40 × 22 is multiplied by 110 ÷ 40 = 2.75 and becomes 110
    // × 60.5. A zero size is left alone, as it cannot be a divisor.
    if (longest > 0 && longest < kSmallestSide) scale *= kSmallestSide / longest;
    picture->SetSizeDelta(place->Size() * scale);

    // The finger holds the piece at its heart, so a piece laid on its place has the finger on its own
    // region even where the region's box centre lies outside it.
    const Vector2 heart = region.Heart();
    // The heart counts as an offset from the region's pivot, so dividing by the size makes it a
    // pivot fraction: pivot 0.5 and heart x 20 on a width of 200 give 0.6.
    if (place->Size().x > 0 && place->Size().y > 0)
        picture->SetPivot(place->Pivot() + Vector2{heart.x / place->Size().x, heart.y / place->Size().y});

    auto* trigger = GetComponent<PolygonCollider2D>();
    if (!trigger) return;
    // A drop is judged where the finger is: the whole piece's outline would reach into its own region
    // from any neighbour it was dropped on.
    std::vector<Vector2> fingertip;
    constexpr int kCorners = 8;
    for (int i = 0; i < kCorners; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kCorners;
        fingertip.push_back(Vector2{std::cos(a), std::sin(a)} * kDropRadius);
    }
    trigger->SetPoints(std::move(fingertip));
}

void UISMPointIcon::OnButtonDown(UISMBottomButton& piece, RectTransform* rect) {
    canvasRect = rect;
    mUISMBottomButton = &piece;
    if (Input::GetMouseButton(0)) FollowPointer();
    if (auto* dialog = UIDialogSpellMap::instance.Get())
        if (auto it = dialog->UISMLandAreas.find(piece.ID); it != dialog->UISMLandAreas.end() && it->second)
            TakeShapeOf(*it->second);
    gameObject()->SetActive(true);
    // OnButtonUp leaves the list filled, so regions from the previous drag must go here or they
    // could count for this piece.
    UISMLandAreas.clear();
    if (auto* icon = ImageIcon.Get()) icon->sprite = piece.ImageLand ? piece.ImageLand->sprite : nullptr;
}

void UISMPointIcon::OnButtonUp() {
    UISMBottomButton* piece = mUISMBottomButton.Get();
    if (piece)
        for (const Ref<UISMLandArea>& area : UISMLandAreas)
            if (area && area->ID == piece->ID) {
                if (auto* dialog = UIDialogSpellMap::instance.Get()) dialog->SetComplete(piece->ID);
                // One report per drop: the search ends even if another touched region has the same
                // ID.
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
    // References to destroyed regions go as well; for a collider without a UISMLandArea, only
    // those are removed.
    std::erase_if(UISMLandAreas, [area](const Ref<UISMLandArea>& a) { return !a || a == area; });
}

GLOBE_COMPONENT(UISMPointIcon);

}  // namespace globe::app
