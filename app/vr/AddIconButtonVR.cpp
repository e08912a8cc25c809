/*
 * Names a globe icon and makes it tappable. Start fixes the id and table path first, because each
 * later Set, at the start or on a language switch, looks its row up through them.
 */
#include "app/vr/AddIconButtonVR.h"

#include "app/content/DataDefine.h"
#include "app/content/language/Language.h"
#include "app/detail/DetailRow.h"
#include "app/globe/AddIconButton.h"
#include "app/globe/IconButtonWord.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Listen.h"

namespace globe::app {

void AddIconButtonVR::Start() {
    ID = gameObject()->Name();
    SetName = IconButtonWord::Add(transform(), "IconButtonVR");
    dataPath = "Text_" + DataDefine::SortTemp + ".csv";
    Set(Language::Get());
    if (auto* own = GetComponent<MeshRenderer>()) own->SetEnabled(false);
    Listen(Language::LanguageListener, this, [this](LanguageType lang) { UpdateName(lang); });
}

void AddIconButtonVR::UpdateName(LanguageType lang) { Set(lang); }

Task<> AddIconButtonVR::Set(LanguageType lang) {
    // The icon may be destroyed while its row loads, so it is looked up again after the wait.
    Ref<AddIconButtonVR> self(this);
    ContentTable::Row row = co_await DataDefine::GetData(ID, dataPath);
    // Language value 0 reads column 1 and value 1 reads column 2.
    if (auto* icon = self.Get(); icon && icon->SetName) icon->SetName(Column(row, static_cast<size_t>(lang) + 1));
}

void AddIconButtonVR::OnMouseUpAsButton() { IconButtonTap(gameObject(), ID); }

GLOBE_COMPONENT(AddIconButtonVR);

}  // namespace globe::app
