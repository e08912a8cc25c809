#pragma once
// The base of the catalogue views: the thematic view (UICatalogueMain) and the edition view
// (UICatalogueTextbook). Add creates a view from its template under a transform and fills it.
#include "app/content/ContentTable.h"
#include "app/textbook/Catalogue.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <string>

namespace globe::app {

class UICatalogue : public Component {
public:
    Catalogue catalogue = Catalogue::Main;

    // "UICatalogueMain" for Main, "UICatalogueTextbook" otherwise; null when the template is missing or has
    // no catalogue view on its root.
    static UICatalogue* Add(const std::shared_ptr<const ContentTable>& data, Catalogue cata, Transform* t,
                            CatalogueClick click);
    static UICatalogue* Add(const std::shared_ptr<const ContentTable>& data, Catalogue cata, Transform* t,
                            CatalogueClick click, const std::string& templateName);
    // Fills the view from the catalogue's rows; the base does nothing.
    virtual void Set(const ContentTable& data, Catalogue cata, CatalogueClick click);

    static void Bind(ClassBinder<UICatalogue>& b);

protected:
    UICatalogue() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe::app
