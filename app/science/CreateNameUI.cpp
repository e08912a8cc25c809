/*
 * Start works out the marker's element id and launches CreateName, which waits for the element row
 * and then builds the label. NameUI links the two afterwards: enabling, disabling or destroying
 * the marker does the same to the label. While NameUI is empty those handlers do nothing.
 */
#include "app/science/CreateNameUI.h"

#include "app/content/DataDefine.h"
#include "app/detail/DetailRow.h"
#include "app/science/MeshCenterFlag.h"
#include "app/science/UILesson.h"
#include "app/science/UILessonSecondaryMenu.h"
#include "app/science/UIPointerName.h"
#include "app/shell/StringConsole.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace globe::app {

void CreateNameUI::Bind(ClassBinder<CreateNameUI>& b) { b.Field("IndexClick", &CreateNameUI::IndexClick); }

void CreateNameUI::Start() {
    auto* flag = gameObject()->GetComponentInParent<MeshCenterFlag>();
    if (!flag) {
        Log::Error("the lesson marker {} has no model centre above it", gameObject()->Name());
        return;
    }
    meshCenter = flag->transform();
    // In lesson "L1" on page 2, IndexClick 3 gives "L1_2_3".
    if (auto page = UILesson::GetLessonPageID()) elementId = *page + "_" + std::to_string(IndexClick);
    if (!elementId.empty()) CreateName(Ref<CreateNameUI>(this), elementId);
    // Only the renderer goes off; the object stays active, so OnEnable and OnDisable keep
    // following the model's visibility.
    if (auto* r = GetComponent<MeshRenderer>()) r->SetEnabled(false);
}

Task<> CreateNameUI::CreateName(Ref<CreateNameUI> self, std::string id) {
    ContentTable::Row row = co_await DataDefine::GetData(id, StringConsole::PSSClassElementData);
    CreateNameUI* marker = OpenView(self);
    if (!marker) co_return;  // the model went while the row loaded
    // The tap callback holds a Ref, not the raw pointer, so a tap after the marker is gone does
    // nothing.
    Ref<CreateNameUI> weak(marker);
    UIPointerName* label = UIPointerName::Create(
        Column(row, 1), [weak] { if (CreateNameUI* m = weak.Get()) m->ButtonClick(); }, marker->transform(), marker->meshCenter.Get());
    if (!label) co_return;
    marker->NameUI = label->gameObject();
    // The marker may have been disabled during the wait, when OnDisable had no label to hide, so
    // the state is matched here.
    label->gameObject()->SetActive(marker->IsActiveAndEnabled());
}

void CreateNameUI::ButtonClick() {
    UILessonSecondaryMenu::Create(elementId);
    UILesson::SetSecondaryUI(true);
}

void CreateNameUI::OnEnable() {
    if (GameObject* label = NameUI.Get()) label->SetActive(true);
}

void CreateNameUI::OnDisable() {
    if (GameObject* label = NameUI.Get()) label->SetActive(false);
}

void CreateNameUI::OnDestroy() {
    if (GameObject* label = NameUI.Get()) GameObject::Destroy(label);
}

GLOBE_COMPONENT(CreateNameUI);
GLOBE_COMPONENT(MeshCenterFlag);

}  // namespace globe::app
