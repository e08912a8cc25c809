/*
 * Runs one scanning screen, held in `instance`, alongside the AR model screen, which gets the
 * model and its own copy of the return callback. Add creates or reuses the screen and Set stores
 * the callback; Start later wires the buttons, or enters at once in one-click mode. The screen
 * ends in one of two ways: Exit also closes the model screen and runs the callback, while TryClose
 * does neither.
 */
#include "app/textbook/SGGuiScanning.h"

#include "app/content/alerts/GUIAlertCancelOK.h"
#include "app/content/language/LanguageTranslate.h"
#include "app/globe/ArSceneOneClick.h"
#include "app/globe/TrackableConsole.h"
#include "app/textbook/SGArCamera.h"
#include "app/textbook/SGGuiArModel.h"
#include "engine/backend/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

namespace globe::app {

void SGGuiScanning::Bind(ClassBinder<SGGuiScanning>& b) {
    b.Field("buttonClose", &SGGuiScanning::buttonClose)
        .Field("_textHint", &SGGuiScanning::_textHint)
        .Field("ButtonClickEnter", &SGGuiScanning::ButtonClickEnter)
        .Field("ButtonImage", &SGGuiScanning::ButtonImage)
        .Field("ButtonVideo", &SGGuiScanning::ButtonVideo);
}

SGGuiScanning* SGGuiScanning::Add(GameObject* model, std::function<void()> exit) {
    if (!instance) {
        GameObject* o = Instantiate("SGGuiScanning");
        instance = o ? o->GetComponent<SGGuiScanning>() : nullptr;
        // An instantiated template without this component would stay on screen with nothing to
        // close it, so it is removed.
        if (!instance && o) GameObject::Destroy(o);
    }
    if (SGGuiScanning* s = instance.Get()) {
        s->Set(model, std::move(exit));
        return s;
    }
    // Reached only without a screen, so `exit` has not been moved from yet.
    SGGuiArModel::Add(model, std::move(exit));
    return nullptr;
}

void SGGuiScanning::Set(GameObject* model, std::function<void()> exit) {
    // Copied first, because the next line moves `exit` away and would leave this screen without
    // its callback.
    ActionExit = exit;
    SGGuiArModel::Add(model, std::move(exit));
}

void SGGuiScanning::ClickEnter() {
    TrackableConsole::Found.Raise(false);
    TrackableConsole::Lost.Raise();
}

void SGGuiScanning::Start() {
    if (Button* b = buttonClose.Get()) b->onClick.Add([this] { Exit(); }, this);
    if (ArSceneOneClick::OneClick) {
        ClickEnter();
        SG::ArCamera::SetColor();
        // Returns before the hint buttons are wired and the permission is checked; the close
        // button already works.
        return;
    }
    if (Button* b = ButtonClickEnter.Get()) b->onClick.Add([] { ClickEnter(); }, this);
    if (Button* b = ButtonImage.Get())
        b->onClick.Add([this] {
            // The reference tests false once the alert is destroyed, so a second tap opens a new
            // one only after the first has gone.
            if (!GoImage) GoImage = GUIAlertCancelOK::Add("GUIAlertScanningImage");
        }, this);
    if (Button* b = ButtonVideo.Get())
        b->onClick.Add([this] {
            if (!GiVideo) GiVideo = GUIAlertCancelOK::Add("GUIAlertScanningVideo");
        }, this);
    if (!Application::HasUserAuthorizedPermission("android.permission.CAMERA")) {
        if (Text* t = _textHint.Get()) {
            const auto found = LanguageTranslate::Data.find("77");
            if (found != LanguageTranslate::Data.end()) t->SetText(found->second);
        }
        if (Camera* c = Camera::Main()) {
            c->clearFlags = CameraClearFlags::SolidColor;
            c->backgroundColor = Color{0, 0, 0, 1};
        }
    }
}

void SGGuiScanning::Exit() {
    // Stops a second run, for instance when the callback itself leads back here, so the callback
    // runs at most once.
    if (closing) return;
    closing = true;
    SGGuiArModel::Close();
    // Called through a local copy, which stays valid even if ActionExit is replaced during the
    // call.
    auto exit = ActionExit;
    if (exit) exit();
    GameObject::Destroy(gameObject());
    instance.Reset();
}

void SGGuiScanning::TryClose() {
    if (SGGuiScanning* s = instance.Get()) {
        // Marks the screen as closing so that a later Exit on it does not run the callback.
        s->closing = true;
        GameObject::Destroy(s->gameObject());
    }
    instance.Reset();
}

void SGGuiScanning::OnDestroy() {
    if (GameObject* o = GoImage.Get()) GameObject::Destroy(o);
    if (GameObject* o = GiVideo.Get()) GameObject::Destroy(o);
    // Another screen may have taken over `instance` before this one is destroyed, and its
    // reference must survive.
    if (instance.Get() == this) instance.Reset();
}

GLOBE_ON_ENGINE_START(SGGuiScanningState) { SGGuiScanning::ResetForNewEngine(); }

GLOBE_COMPONENT(SGGuiScanning);

}  // namespace globe::app
