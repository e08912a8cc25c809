#pragma once
// The AR model screen ("SGGuiArModel"): hidden while the scanning screen is up; when the target is found it
// shows itself and the model and lets the tracker drive the camera; when the target is lost the model stays
// and touch drives the camera. Its close button returns to the content page (tracking stops; touch control
// of the camera resumes 0.1 s later); its photo button takes a photo with the screen hidden. Image tracking
// runs while it exists (only with the camera permission).
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

#include <functional>

namespace globe::app {

class SGGuiArModel : public Component {
public:
    static inline Ref<SGGuiArModel> instance;
    Ref<Button> buttonClose;
    std::function<void()> ActionExit;
    Ref<GameObject> GoAr;
    Ref<Button> buttonPhoto;

    // Opens the screen unless one is open, then sets it; null when the template is missing.
    static SGGuiArModel* Add(GameObject* model, std::function<void()> exit);
    void Set(GameObject* model, std::function<void()> exit);
    void Found(bool b);
    void Lost();
    void Exit();
    static void Close();
    void TakePhoto();

    SGGuiArModel() { wantsUpdate = wantsLateUpdate = false; }
    static void ResetForNewEngine() { instance.Reset(); }
    static void Bind(ClassBinder<SGGuiArModel>& b);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool closing = false;
};

}  // namespace globe::app
