/*
 * Runs the AR screen for one model, driven by the tracker's found and lost events. Add opens or
 * reuses the instance, and Set gives it the model and exit callback and hides the model. Found
 * reveals both and Lost changes only who controls the camera. Exit and Close both set closing,
 * after which tracker events are ignored.
 */
#include "app/textbook/SGGuiArModel.h"

#include "app/content/Runtime.h"
#include "app/globe/ArCamera.h"
#include "app/globe/QuarixTracking.h"
#include "app/globe/TrackableConsole.h"
#include "app/shell/GUITakePhoto.h"
#include "app/textbook/SGGuiScanning.h"
#include "engine/scene/Listen.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

namespace globe::app {

void SGGuiArModel::Bind(ClassBinder<SGGuiArModel>& b) {
    b.Field("buttonClose", &SGGuiArModel::buttonClose).Field("buttonPhoto", &SGGuiArModel::buttonPhoto);
}

SGGuiArModel* SGGuiArModel::Add(GameObject* model, std::function<void()> exit) {
    if (!instance) {
        GameObject* o = Instantiate("SGGuiArModel");
        instance = o ? o->GetComponent<SGGuiArModel>() : nullptr;
        if (!instance && o) GameObject::Destroy(o);
    }
    if (SGGuiArModel* s = instance.Get()) s->Set(model, std::move(exit));
    return instance.Get();
}

void SGGuiArModel::Set(GameObject* model, std::function<void()> exit) {
    ActionExit = std::move(exit);
    GoAr = model;
    if (model) model->SetActive(false);
    QuarixTracking::Start();
}

void SGGuiArModel::Awake() {
    // The events are attached in Awake, before the object hides itself, because Found is what
    // makes it visible again.
    Listen(TrackableConsole::Found, this, [this](bool b) { Found(b); });
    Listen(TrackableConsole::Lost, this, [this] { Lost(); });
    gameObject()->SetActive(false);
    QuarixTracking::Start();
}

void SGGuiArModel::OnDestroy() {
    // Also covers Close, which does not stop tracking itself.
    QuarixTracking::Stop();
    if (instance.Get() == this) instance.Reset();
}

void SGGuiArModel::Start() {
    if (Button* b = buttonClose.Get()) b->onClick.Add([this] { Exit(); }, this);
    if (Button* b = buttonPhoto.Get()) b->onClick.Add([this] { TakePhoto(); }, this);
}

void SGGuiArModel::Found(bool) {
    if (closing) return;
    gameObject()->SetActive(true);
    if (GameObject* model = GoAr.Get()) model->SetActive(true);
    // While the target is tracked the tracker drives the camera, so touch control is given up here
    // and taken back in Lost.
    ArCamera::GivebackConsole();
    SGGuiScanning::TryClose();
}

void SGGuiArModel::Lost() {
    if (closing) return;
    ArCamera::TakeConsole();
}

void SGGuiArModel::Exit() {
    // A second tap on the button would otherwise run the exit callback twice.
    if (closing) return;
    closing = true;
    auto exit = ActionExit;
    if (exit) exit();
    GameObject::Destroy(gameObject());
    instance.Reset();
    QuarixTracking::Stop();
    // The delayed call captures nothing, so it can run after this screen has been destroyed.
    Runtime::Delay(0.1f, [] { ArCamera::TakeConsole(); });
}

// Closes the screen without calling ActionExit, unlike Exit; for callers that do not want the
// return to the content page.
void SGGuiArModel::Close() {
    if (SGGuiArModel* s = instance.Get()) {
        s->closing = true;
        GameObject::Destroy(s->gameObject());
    }
    instance.Reset();
}

void SGGuiArModel::TakePhoto() {
    gameObject()->SetActive(false);
    // The photo callback may come after this screen is gone, so it holds a Ref and checks it
    // instead of capturing this.
    Ref<SGGuiArModel> self(this);
    GUITakePhoto::Create([self] {
        if (SGGuiArModel* s = self.Get()) s->gameObject()->SetActive(true);
    });
}

GLOBE_ON_ENGINE_START(SGGuiArModelState) { SGGuiArModel::ResetForNewEngine(); }

GLOBE_COMPONENT(SGGuiArModel);

}  // namespace globe::app
