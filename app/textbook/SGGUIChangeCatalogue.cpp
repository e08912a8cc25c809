/*
 * Shows a chooser with five toggles and reports the chosen catalogue through a callback. Add
 * reuses the open instance or instantiates one, then Set stores the callback and marks the current
 * catalogue. Start wires the toggles to Change, which closes the chooser before it calls back.
 */
#include "app/textbook/SGGUIChangeCatalogue.h"

#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

namespace globe::app {

void SGGUIChangeCatalogue::Bind(ClassBinder<SGGUIChangeCatalogue>& b) {
    b.Field("toggle0", &SGGUIChangeCatalogue::toggle0)
        .Field("toggle1", &SGGUIChangeCatalogue::toggle1)
        .Field("toggle2", &SGGUIChangeCatalogue::toggle2)
        .Field("toggle3", &SGGUIChangeCatalogue::toggle3)
        .Field("toggle4", &SGGUIChangeCatalogue::toggle4)
        .Field("buttonClose", &SGGUIChangeCatalogue::buttonClose);
}

SGGUIChangeCatalogue* SGGUIChangeCatalogue::Add(Catalogue catalogue, std::function<void(Catalogue)> exit) {
    if (!instance) {
        GameObject* o = Instantiate("SGGUIChangeCatalogue");
        instance = o ? o->GetComponent<SGGUIChangeCatalogue>() : nullptr;
        if (!instance && o) GameObject::Destroy(o);
    }
    if (SGGUIChangeCatalogue* c = instance.Get()) c->Set(catalogue, std::move(exit));
    return instance.Get();
}

Toggle* SGGUIChangeCatalogue::ToggleOf(int k) const {
    const Ref<Toggle>* toggles[] = {&toggle0, &toggle1, &toggle2, &toggle3, &toggle4};
    // The index is checked because Set casts a catalogue value that may come from stored
    // preferences; 7, for example, gives null and no toggle is marked.
    return k >= 0 && k < 5 ? toggles[k]->Get() : nullptr;
}

void SGGUIChangeCatalogue::Set(Catalogue catalogue, std::function<void(Catalogue)> exit) {
    Exit = std::move(exit);
    // Notifying here could run Change, which would close the chooser as if the user had chosen.
    if (Toggle* t = ToggleOf(static_cast<int>(catalogue))) t->SetIsOnWithoutNotify(true);
}

void SGGUIChangeCatalogue::Start() {
    if (Button* b = buttonClose.Get()) b->onClick.Add([this] { GameObject::Destroy(gameObject()); }, this);
    for (int k = 0; k < 5; ++k)
        if (Toggle* t = ToggleOf(k))
            t->onValueChanged.Add([this, k](bool on) { Change(on, static_cast<Catalogue>(k)); }, this);
}

void SGGUIChangeCatalogue::Change(bool b, Catalogue catalogue) {
    // A toggle being switched off also reports a change; only the one switched on counts as a
    // choice.
    if (!b) return;
    // The callback is copied out because the object that owns it is destroyed before the call.
    // With instance already cleared, the callback can open a new chooser through Add.
    auto exit = Exit;
    GameObject::Destroy(gameObject());
    instance.Reset();
    if (exit) exit(catalogue);
}

void SGGUIChangeCatalogue::OnDestroy() {
    // A newer chooser may already be stored here, so only its own entry is cleared.
    if (instance.Get() == this) instance.Reset();
}

GLOBE_ON_ENGINE_START(SGGUIChangeCatalogueState) { SGGUIChangeCatalogue::ResetForNewEngine(); }

GLOBE_COMPONENT(SGGUIChangeCatalogue);

}  // namespace globe::app
