#include "app/spellmap/UISMLandArea.h"

#include "app/spellmap/UIDialogSpellMap.h"
#include "engine/physics/Collider2D.h"

namespace globe::app {

void UISMLandArea::Bind(ClassBinder<UISMLandArea>& b) { b.Field("GOArea", &UISMLandArea::GOArea); }

void UISMLandArea::Awake() {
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
    if (self && self->IsComplete) show(true);
}

bool UISMLandArea::IsRaycastLocationValid(const Vector2& screenPoint) const {
    auto* shape = GetComponent<Collider2D>();
    return !shape || !shape->Enabled() || shape->OverlapPoint(screenPoint);
}

GLOBE_COMPONENT(UISMLandArea);

}  // namespace globe::app
