/*
 * Offers each permission once, with a panel that explains it, and reports to a callback. Init
 * answers false at once if the offer was made before or no panel can be opened; otherwise the
 * panel keeps the callback until the accept button calls it with true. That true means only that
 * the button was pressed: no system permission is requested here.
 */
#include "app/shell/GuiPermissionRequest.h"

#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

namespace globe::app {

void GuiPermissionRequest::Bind(ClassBinder<GuiPermissionRequest>& b) {
    b.Field("AcceptButton", &GuiPermissionRequest::AcceptButton).Field("Content", &GuiPermissionRequest::Content);
}

GuiPermissionRequest* GuiPermissionRequest::instance() {
    if (!_instance) {
        GameObject* panel = Instantiate("GuiPermissionRequest");
        if (!panel) return nullptr;
        panel->KeepAcrossSceneLoads();
        _instance = panel->GetComponentInChildren<GuiPermissionRequest>(true);
        if (!_instance) Log::Error("the template GuiPermissionRequest has no GuiPermissionRequest");
    }
    return _instance.Get();
}

void GuiPermissionRequest::Init(std::function<void(bool)> agree, const std::string& permission, const std::string& tips) {
    const std::string key = "PERMISSION_" + permission;
    int offered = PlayerPrefs::GetInt(key, 0);
    // Marked before the panel opens, so an offer that is left unanswered is not repeated either.
    PlayerPrefs::SetInt(key, 1);
    if (offered == 1) {
        if (agree) agree(false);
        return;
    }
    GuiPermissionRequest* panel = instance();
    if (!panel) {
        if (agree) agree(false);  // without its panel the entry still goes on
        return;
    }
    if (auto* text = panel->Content.Get()) text->SetText(tips);
    panel->callback = std::move(agree);
}

void GuiPermissionRequest::Start() {
    if (auto* button = AcceptButton.Get())
        button->onClick.Add([this] {
            // Copied first, because destroying the root takes this component and its callback
            // member with it.
            auto cb = callback;
            GameObject* root = gameObject();
            while (root->Parent()) root = root->Parent();
            GameObject::Destroy(root);
            if (cb) cb(true);
        }, this);
}

void GuiPermissionRequest::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

GLOBE_COMPONENT(GuiPermissionRequest);


}  // namespace globe::app
