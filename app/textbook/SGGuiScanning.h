#pragma once
// The scanning screen ("SGGuiScanning") shown when a content page enters AR: a hint line, a picture hint
// and a video hint (each opened once at a time, closed with the screen) and a button that enters without
// scanning. It opens the hidden AR model screen with the same model and return callback; a found target
// closes it. In one-click mode it enters at once on the content-page colour. Without the camera permission
// the hint line reads translation "77" and the camera clears to black.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>

namespace globe::app {

class SGGuiScanning : public Component {
public:
    static inline Ref<SGGuiScanning> instance;
    Ref<Button> buttonClose;
    std::function<void()> ActionExit;
    Ref<Text> _textHint;
    Ref<Button> ButtonClickEnter;
    Ref<Button> ButtonImage;
    Ref<Button> ButtonVideo;
    Ref<GameObject> GoImage;
    Ref<GameObject> GiVideo;

    // Opens the screen unless one is open, then opens the AR model screen; nothing shows when the
    // template is missing, but the AR model screen still opens.
    static SGGuiScanning* Add(GameObject* model, std::function<void()> exit);
    void Set(GameObject* model, std::function<void()> exit);
    void Exit();
    static void TryClose();
    // Enter without scanning: found (not the logo target), then lost.
    static void ClickEnter();

    SGGuiScanning() { wantsUpdate = wantsLateUpdate = false; }
    static void ResetForNewEngine() { instance.Reset(); }
    static void Bind(ClassBinder<SGGuiScanning>& b);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool closing = false;
};

}  // namespace globe::app
