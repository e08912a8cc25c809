/*
 * Loads a region's row for the side panel and hands it on to the information dialog. AddData shows
 * the panel at once and fills data when the row arrives; ShowGraphic, run by the button, passes
 * that stored row along without loading it again.
 */
#include "app/spellmap/UISMGraphic.h"

#include "app/content/DataDefine.h"
#include "app/detail/DetailRow.h"
#include "app/spellmap/UIDialogSpellMapGraphic.h"
#include "engine/scene/ComponentRegistry.h"

namespace globe::app {

void UISMGraphic::Bind(ClassBinder<UISMGraphic>& b) {
    b.Field("mButton", &UISMGraphic::mButton)
        .Field("TextName", &UISMGraphic::TextName)
        .Message("ShowGraphic", &UISMGraphic::ShowGraphic)
        .Message("AddData", [](UISMGraphic& g, const std::string& id) { g.AddData(id); });
}

void UISMGraphic::Start() {
    if (auto* button = mButton.Get()) button->onClick.Add([this] { ShowGraphic(); }, this);
}

// Takes a Ref, and the id by value, because the coroutine outlives the call: the panel is looked
// up again after the wait instead of being kept as a pointer.
Task<> UISMGraphic::AddData(Ref<UISMGraphic> self, std::string id) {
    if (UISMGraphic* panel = self.Get()) panel->gameObject()->SetActive(true);
    ContentTable::Row row = co_await DataDefine::GetData(std::move(id), TableFile);
    UISMGraphic* panel = self.Get();
    if (!panel) co_return;  // the game closed while the row was loading
    panel->data = std::move(row);
    if (auto* label = panel->TextName.Get()) label->SetText(Column(panel->data, 1));
}

void UISMGraphic::ShowGraphic() {
    if (data.empty()) return;
    if (auto* dialog = UIDialogSpellMapGraphic::Instance()) dialog->AddFiles(data);
}

GLOBE_COMPONENT(UISMGraphic);

}  // namespace globe::app
