/*
 * Builds a catalogue entry from the template named after its catalogue and fills it from a table
 * row. Set keeps its own copy of the row together with the callback, so that a later tap, wired in
 * Start, can pass on both title and row.
 */
#include "app/textbook/ItemCatalogue.h"

#include "engine/scene/Template.h"

namespace globe::app {

void ItemCatalogue::Bind(ClassBinder<ItemCatalogue>& b) {
    b.Field("textTitle", &ItemCatalogue::textTitle).Field("button", &ItemCatalogue::button);
}

ItemCatalogue* ItemCatalogue::Add(const ContentTable::Row& data, Catalogue cata, Transform* parent, CatalogueClick click) {
    GameObject* o = Instantiate("ItemCatalogue" + NameOf(cata), parent);
    ItemCatalogue* item = o ? o->GetComponent<ItemCatalogue>() : nullptr;
    if (item) item->Set(data, std::move(click));
    return item;
}

void ItemCatalogue::Set(const ContentTable::Row& row, CatalogueClick action) {
    data = row;
    click = std::move(action);
    ShowText(textTitle, FieldOf(data, 1));
}

void ItemCatalogue::Start() {
    if (Button* b = button.Get()) b->onClick.Add([this] { Click(); }, this);
}

void ItemCatalogue::Click() {
    // Without a callback the tap does nothing.
    if (click) click(FieldOf(data, 1), data);
}

GLOBE_COMPONENT(ItemCatalogue);

}  // namespace globe::app
