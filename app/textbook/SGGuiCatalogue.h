#pragma once
// The catalogue screen of the textbook scene: builds the catalogue last chosen (stored as "CatalogueType",
// the thematic one by default) under `parent`, opens the content page of a tapped entry (hiding itself
// until that page closes), and offers the chooser, the globe-model chooser and the way back to the entry
// scene. Image tracking is stopped while it is shown.
//
// A stored value outside 0 to 4 names a catalogue file that does not exist: the edition view is built
// empty and the chooser shows no toggle on.
#include "app/textbook/Catalogue.h"
#include "app/textbook/UICatalogue.h"
#include "engine/core/Task.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace globe::app {

class SGGuiCatalogue : public Component {
public:
    static constexpr const char* CatalogueType = "CatalogueType";

    Ref<UICatalogue> uicatalogue;
    Catalogue _catalogue = Catalogue::Main;
    Ref<Transform> parent;
    Ref<Button> buttonExit;
    Ref<Button> buttonChangeCatalogue;
    Ref<Button> buttonSetSize;

    Catalogue catalogue() const { return _catalogue; }
    // Stores the value under "CatalogueType" and keeps it.
    void catalogue(Catalogue value);

    Task<> TaskStart();
    // Replaces the current view by a new one built from `data`.
    void Set(const std::shared_ptr<const ContentTable>& data, Catalogue catalog, Transform* t);
    void Click(const std::string& title, const std::vector<std::string>& data);
    void ExitContent();
    Task<> ChangeCatalogue(Catalogue value);

    SGGuiCatalogue() { wantsUpdate = wantsLateUpdate = false; }
    static void Bind(ClassBinder<SGGuiCatalogue>& b);

protected:
    void Start() override;
};

}  // namespace globe::app
