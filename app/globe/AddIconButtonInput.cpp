/*
 * Start subscribes to language changes, creates the label's setter and fixes the id and table
 * path, then Set writes the text; each later change runs Set again through UpdateName.
 */
#include "app/globe/AddIconButtonInput.h"

#include "app/content/DataDefine.h"
#include "app/content/ItemId.h"
#include "app/content/language/Language.h"
#include "app/globe/IconButtonWord.h"
#include "engine/scene/Listen.h"

namespace globe::app {

void AddIconButtonInput::Bind(ClassBinder<AddIconButtonInput>& b) { b.Field("AutoName", &AddIconButtonInput::AutoName); }

void AddIconButtonInput::Start() {
    Listen(Language::LanguageListener, this, [this](LanguageType lt) { UpdateName(lt); });
    SetName = IconButtonWord::Create(transform());
    // With AutoName filled, ID stays empty: Set returns before it would look up a row.
    if (AutoName.empty()) ID = Without(Without(gameObject()->Name(), "Icon_"), "(Clone)");
    dataPath = "Text_" + DataDefine::SortTemp;
    Set(Language::Get());
}

void AddIconButtonInput::UpdateName(LanguageType languageType) { Set(languageType); }

Task<> AddIconButtonInput::Set(LanguageType lang) {
    // Skips entry 0: a language value of 0 reads AutoName[1].
    size_t entry = static_cast<size_t>(lang) + 1;
    if (!AutoName.empty()) {
        if (entry < AutoName.size() && SetName) SetName(AutoName[entry]);
        co_return;
    }
    Ref<AddIconButtonInput> self(this);
    // dataPath keeps the category from Start, so a later change of category does not move this
    // label to another table.
    auto row = co_await DataDefine::GetData(ID, dataPath + "_" + NameOf(lang) + ".csv");
    if (auto* label = self.Get(); label && row.size() > 1 && label->SetName) label->SetName(row[1]);
}

GLOBE_COMPONENT(AddIconButtonInput);

}  // namespace globe::app

