#pragma once
// The scanning hint shown after a category is chosen: an image help, a video help (each a dialog from
// the templates "GUIAlertScanningImage" and "GUIAlertScanningVideo") and a button that enters the globe
// without scanning. At most one hint is open; the helps it opened close with it.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace globe::app {

class GUIAlertScanning : public Component {
public:
    static inline Ref<GUIAlertScanning> sole;
    Ref<Button> ButtonClickEnter;
    Ref<Button> ButtonImage;
    Ref<Button> ButtonVideo;
    Ref<GameObject> TextScan;      // the scanning instruction
    Ref<GameObject> TextNoCamera;  // shown instead when no camera opened
    Ref<GameObject> GoImage;
    Ref<GameObject> GiVideo;

    // Opens the hint unless one is open (nothing when the template is missing).
    static void Create();
    static void TryClose();
    // Turns the open hint into the no-camera notice: the instruction and the scanning helps give way to
    // the message and the button that enters the touch globe.
    static void NoCamera();
    // Enter without scanning: the globe with its mesh, driven by touch.
    static void ClickEnter();

    static void ResetForNewEngine() { sole.Reset(); }
    static void Bind(ClassBinder<GUIAlertScanning>& b);

    GUIAlertScanning() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace globe::app
