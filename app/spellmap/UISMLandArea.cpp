/*
 * Controls one region's picture, tap and hint. Awake starts it empty and untappable, SetComplete
 * turns both on, and a tap then goes through the dialog to the side panel. The dialog's InitGame
 * reads IsComplete to decide whether the region still needs a piece.
 */
#include "app/spellmap/UISMLandArea.h"

#include "app/spellmap/UIDialogSpellMap.h"
#include "app/spellmap/RegionHeart.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace globe::app {

void UISMLandArea::Bind(ClassBinder<UISMLandArea>& b) { b.Field("GOArea", &UISMLandArea::GOArea); }

void UISMLandArea::Awake() {
    // The object's name is the region id, so it must match the dialog's WorldIDs or ChinaIDs for
    // the region to get a piece.
    ID = gameObject()->Name();
    if (auto* area = GOArea.Get()) area->SetActive(false);
    mButton = GetComponent<Button>();
    if (auto* button = mButton.Get()) {
        button->interactable = false;
        button->onClick.Add([this] { UpdateLeftData(); }, this);
    }
}

void UISMLandArea::SetComplete() {
    if (auto* area = GOArea.Get()) area->SetActive(true);
    if (auto* button = mButton.Get()) button->interactable = true;
    IsComplete = true;
}

void UISMLandArea::UpdateLeftData() {
    if (auto* dialog = UIDialogSpellMap::instance.Get()) dialog->UpdateLeftData(ID);
}

FrameTask UISMLandArea::IAlertHint() {
    // The dialog runs this coroutine, so the region can vanish during a wait; show checks self
    // each time.
    Ref<UISMLandArea> self(this);
    const auto show = [&self](bool on) {
        if (auto* area = self ? self->GOArea.Get() : nullptr) area->SetActive(on);
    };
    for (int i = 0; i < 3; ++i) {
        show(true);
        co_await WaitSeconds(0.3f);
        show(false);
        co_await WaitSeconds(0.3f);
    }
    // The region may have been placed during the 1.8 s of blinking, and the last step hid its
    // picture.
    if (self && self->IsComplete) show(true);
}

Vector2 UISMLandArea::Heart() {
    if (!heart) {
        heart = Vector2::zero;
        if (auto* shape = GetComponent<PolygonCollider2D>()) {
            std::vector<std::vector<Vector2>> paths = shape->Paths();
            // Path points are relative to the collider's offset: (10, 5) with offset (2, -1)
            // becomes (12, 4) in the region's space.
            for (auto& path : paths)
                for (Vector2& p : path) p = p + shape->offset;
            if (RegionHeart found = DeepestPoint(paths); found.depth > 0) heart = found.point;
        }
    }
    return *heart;
}

bool UISMLandArea::IsRaycastLocationValid(const Vector2& screenPoint) const {
    // Without an enabled collider the whole box takes taps.
    auto* shape = GetComponent<Collider2D>();
    return !shape || !shape->Enabled() || shape->OverlapPoint(screenPoint);
}

GLOBE_COMPONENT(UISMLandArea);

}  // namespace globe::app
