/*
 * Builds one title entry, the lowest level of the catalogue. Add instantiates the template, and
 * ResolveData fills in the text, binds the tap to the click callback and hides the object. The
 * owning section later shows it and positions it through SetHeight, which has to run before
 * GetHeight.
 */
#include "app/textbook/ItemCatalogueTitle.h"

#include "app/textbook/ItemCatalogue.h"
#include "engine/scene/Template.h"

namespace globe::app {

void ItemCatalogueTitle::Bind(ClassBinder<ItemCatalogueTitle>& b) {
    b.Field("textTitle", &ItemCatalogueTitle::textTitle)
        .Field("button", &ItemCatalogueTitle::button)
        .Field("uiSetRectHeight", &ItemCatalogueTitle::uiSetRectHeight);
}

CatalogueRectRef ItemCatalogueTitle::Add(const std::string& chapter, const ContentTable& data, Transform* node,
                                         CatalogueClick click) {
    GameObject* o = Instantiate("ItemCatalogueTitle", node);
    auto* item = o ? o->GetComponent<ItemCatalogueTitle>() : nullptr;
    if (!item) return {};
    item->ResolveData(chapter, data, std::move(click));
    return {Ref<Component>(item), item};
}

void ItemCatalogueTitle::ResolveData(const std::string& title, const ContentTable& data, CatalogueClick click) {
    const ContentTable::Row* found = data.Find(title);
    const ContentTable::Row row = found ? *found : ContentTable::Row{title};
    ShowText(textTitle, FieldOf(row, 1));
    if (Button* b = button.Get())
        b->onClick.Add([row, click = std::move(click)] {
            if (click) click(FieldOf(row, 1), row);
        }, this);
    // Matches the section's initial unfolded = false; SetClick in the section switches it on.
    gameObject()->SetActive(false);
}

float ItemCatalogueTitle::GetHeight() {
    UISetRectHeight* u = uiSetRectHeight.Get();
    return u ? u->areaHeight : 0;
}

void ItemCatalogueTitle::SetHeight(float y) {
    UISetRectHeight* u = uiSetRectHeight.Get();
    if (!u) return;
    u->Place(0, y);
    // A title has nothing stacked below it, so its area is just its own height.
    u->areaHeight = u->height;
}

GLOBE_COMPONENT(ItemCatalogueTitle);

}  // namespace globe::app
