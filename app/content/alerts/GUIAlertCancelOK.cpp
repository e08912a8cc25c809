#include "app/content/alerts/GUIAlertCancelOK.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"

namespace globe::app {

void GUIAlertCancelOK::Bind(ClassBinder<GUIAlertCancelOK>& b) {
    b.Message("DoAction", &GUIAlertCancelOK::DoAction).Message("CloseUI", &GUIAlertCancelOK::CloseUI);
}

GameObject* GUIAlertCancelOK::Add(const std::string& templateName, std::function<void()> action) {
    GameObject* dialog = Add(templateName);
    if (!dialog) return nullptr;
    auto* c = dialog->GetComponentInChildren<GUIAlertCancelOK>(true);
    if (!c) {
        Log::Error("the dialog template {} has no GUIAlertCancelOK", templateName);
        return dialog;
    }
    c->mAction = std::move(action);
    return dialog;
}

GameObject* GUIAlertCancelOK::Add(const std::string& templateName) { return Instantiate(templateName); }

void GUIAlertCancelOK::DoAction() {
    // The action may quit or load a scene; close the dialog whatever it does.
    auto action = mAction;
    if (action) action();
    CloseUI();
}

void GUIAlertCancelOK::CloseUI() {
    // The dialog's root is the template instance, which may hold this component deeper down.
    GameObject* root = gameObject();
    while (root->Parent() && !root->Name().ends_with("(Clone)")) root = root->Parent();
    GameObject::Destroy(root);
}

GLOBE_COMPONENT(GUIAlertCancelOK);

}  // namespace globe::app
