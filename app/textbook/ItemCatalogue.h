#pragma once
// An item of the thematic catalogue ("ItemCatalogue" + catalogue name): shows field 1 of its row; a tap
// opens the row's content through the click callback.
#include "app/content/ContentTable.h"
#include "app/textbook/Catalogue.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace globe::app {

class ItemCatalogue : public Component {
public:
    Ref<Text> textTitle;
    Ref<Button> button;
    std::vector<std::string> data;
    CatalogueClick click;

    // Creates the item's template under `parent` and sets it; null when the template is missing.
    static ItemCatalogue* Add(const ContentTable::Row& data, Catalogue cata, Transform* parent, CatalogueClick click);
    void Set(const ContentTable::Row& data, CatalogueClick click);
    void Click();

    ItemCatalogue() { wantsUpdate = wantsLateUpdate = false; }
    static void Bind(ClassBinder<ItemCatalogue>& b);

protected:
    void Start() override;
};

// Field `index` of a row, or empty.
inline const std::string& FieldOf(const std::vector<std::string>& row, size_t index) {
    static const std::string none;
    return index < row.size() ? row[index] : none;
}
inline void ShowText(const Ref<Text>& label, std::string text) {
    if (Text* t = label.Get()) t->SetText(std::move(text));
}
inline void ShowObject(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace globe::app
