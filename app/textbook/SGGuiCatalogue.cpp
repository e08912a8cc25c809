/*
 * Runs the catalogue screen: it loads the table of the stored catalogue, builds the view and
 * reacts to its buttons. Start launches TaskStart, which reads the preference and passes the
 * loaded rows to Set. A tapped entry goes through Click, which opens the content page and hides
 * this screen until ExitContent is called back. ChangeCatalogue stores the new choice, loads its
 * table and rebuilds through Set. The callbacks and tasks hold a Ref to the screen, since it may
 * be destroyed before they continue.
 */
#include "app/textbook/SGGuiCatalogue.h"

#include "app/content/DataDefine.h"
#include "app/globe/QuarixTracking.h"
#include "app/shell/GUISetArTarget.h"
#include "app/textbook/SGGUIChangeCatalogue.h"
#include "app/textbook/SGGuiContent.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"

namespace globe::app {

void SGGuiCatalogue::Bind(ClassBinder<SGGuiCatalogue>& b) {
    b.Field("parent", &SGGuiCatalogue::parent)
        .Field("buttonExit", &SGGuiCatalogue::buttonExit)
        .Field("buttonChangeCatalogue", &SGGuiCatalogue::buttonChangeCatalogue)
        .Field("buttonSetSize", &SGGuiCatalogue::buttonSetSize);
}

// The preference is written together with the field, so the next TaskStart opens the same
// catalogue.
void SGGuiCatalogue::catalogue(Catalogue value) {
    PlayerPrefs::SetInt(CatalogueType, static_cast<int>(value));
    _catalogue = value;
}

void SGGuiCatalogue::Start() {
    TaskStart();
    if (Button* b = buttonExit.Get())
        b->onClick.Add([] {
            if (Engine* e = Engine::Current()) e->Scenes().LoadScene("SceneEnter");
        }, this);
    if (Button* b = buttonChangeCatalogue.Get())
        b->onClick.Add([this] {
            Ref<SGGuiCatalogue> self(this);
            SGGUIChangeCatalogue::Add(catalogue(), [self](Catalogue c) {
                if (SGGuiCatalogue* screen = self.Get()) screen->ChangeCatalogue(c);
            });
        }, this);
    if (Button* b = buttonSetSize.Get()) b->onClick.Add([] { GUISetArTarget::Add(); }, this);
    QuarixTracking::Stop();
}

Task<> SGGuiCatalogue::TaskStart() {
    Ref<SGGuiCatalogue> self(this);
    // Without a stored value 0 is used; the number is cast without a range check, so code that
    // uses it must cope with other values.
    _catalogue = static_cast<Catalogue>(PlayerPrefs::GetInt(CatalogueType, 0));
    const Catalogue wanted = _catalogue;
    auto rows = co_await DataDefine::GetFile(CatalogueFile(wanted));
    if (SGGuiCatalogue* screen = self.Get()) screen->Set(rows, screen->catalogue(), screen->parent.Get());
}

void SGGuiCatalogue::Set(const std::shared_ptr<const ContentTable>& data, Catalogue catalog, Transform* t) {
    // The old view is destroyed before the new one is added under the same parent, so repeated
    // changes do not stack views.
    if (UICatalogue* old = uicatalogue.Get()) GameObject::Destroy(old->gameObject());
    Ref<SGGuiCatalogue> self(this);
    uicatalogue = UICatalogue::Add(data, catalog, t, [self](const std::string& title, const std::vector<std::string>& row) {
        if (SGGuiCatalogue* screen = self.Get()) screen->Click(title, row);
    });
}

void SGGuiCatalogue::Click(const std::string& title, const std::vector<std::string>& data) {
    Ref<SGGuiCatalogue> self(this);
    SGGuiContent::Add(title, data, catalogue(), [self] {
        if (SGGuiCatalogue* screen = self.Get()) screen->ExitContent();
    });
    // The object is only deactivated, so the view that was built stays and reappears when the page
    // closes.
    gameObject()->SetActive(false);
}

// SGGuiContent::Close runs this before it destroys the page, so the catalogue is visible again by
// then.
void SGGuiCatalogue::ExitContent() { gameObject()->SetActive(true); }

Task<> SGGuiCatalogue::ChangeCatalogue(Catalogue value) {
    Ref<SGGuiCatalogue> self(this);
    // Stored before the load, so the choice is kept even if the screen is gone when the file
    // arrives.
    catalogue(value);
    auto rows = co_await DataDefine::GetFile(CatalogueFile(value));
    SGGuiCatalogue* screen = self.Get();
    if (!screen) co_return;
    screen->Set(rows, value, screen->parent.Get());
    Log::Debug("catalogue: {}", static_cast<int>(value));
}

GLOBE_COMPONENT(SGGuiCatalogue);

}  // namespace globe::app
