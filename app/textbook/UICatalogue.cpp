/*
 * Creates a catalogue view by picking a template, instantiating it under the given transform and
 * letting the virtual Set of the view found there fill it.
 */
#include "app/textbook/UICatalogue.h"

#include "engine/scene/Template.h"

namespace globe::app {

void UICatalogue::Bind(ClassBinder<UICatalogue>& b) { b.Field("catalogue", &UICatalogue::catalogue); }

UICatalogue* UICatalogue::Add(const std::shared_ptr<const ContentTable>& data, Catalogue cata, Transform* t,
                              CatalogueClick click) {
    return Add(data, cata, t, std::move(click), cata == Catalogue::Main ? "UICatalogueMain" : "UICatalogueTextbook");
}

UICatalogue* UICatalogue::Add(const std::shared_ptr<const ContentTable>& data, Catalogue cata, Transform* t,
                              CatalogueClick click, const std::string& templateName) {
    GameObject* o = Instantiate(templateName, t);
    UICatalogue* view = o ? o->GetComponent<UICatalogue>() : nullptr;
    if (!view) {
        if (o) GameObject::Destroy(o);
        return nullptr;
    }
    // A null table is replaced by an empty one because Set takes a reference; being static, it
    // outlives the call.
    static const ContentTable empty;
    view->Set(data ? *data : empty, cata, std::move(click));
    return view;
}

// A template carrying only the base component still yields a view, but an empty one.
void UICatalogue::Set(const ContentTable&, Catalogue, CatalogueClick) {}

GLOBE_COMPONENT(UICatalogue);

}  // namespace globe::app
