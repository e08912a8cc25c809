#pragma once
// The scanning hint shown after a category is chosen: an image help, a video help (each a dialog from
// the templates "GUIAlertScanningImage" and "GUIAlertScanningVideo") and a button that enters the globe
// without scanning. At most one hint is open; the helps it opened close with it. While it is open it
// coaches: a status detail of the tracker that has held for a second is shown as a short message
// ("Move closer", "More light", "Hold still", "Show the whole picture") in the current language.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "ar/TargetStatus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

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
    Ref<Text> TextCoaching;

    static constexpr float kCoachingHold = 1.0f;  // seconds a detail must hold before it is shown
    // The translation id of the message for a status detail; null when it needs none.
    static const char* CoachingTextId(ar::TargetStatusInfo info);

    // Opens the hint unless one is open (nothing when the template is missing).
    static void Create();
    static void TryClose();
    // Turns the open hint into the no-camera notice: the instruction and the scanning helps give way to
    // the message and the button that enters the touch globe. The hint does so by itself while the camera
    // gives no frames (unplugged while scanning, or one that delivers nothing), and turns back when it
    // gives them again. When the scene's datasets could not be loaded, the notice says there is nothing
    // to scan for instead.
    static void NoCamera();
    static constexpr const char* kDamagedScanData = "无法扫描：识别数据已损坏 · The globe cannot be scanned: its scan data is damaged";
    // Enter without scanning: the globe with its mesh, driven by touch.
    static void ClickEnter();

    static void ResetForNewEngine() { sole.Reset(); }
    static void Bind(ClassBinder<GUIAlertScanning>& b);

    GUIAlertScanning() { wantsLateUpdate = false; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowNoCamera(bool noCamera);

    ar::TargetStatusInfo coachInfo = ar::TargetStatusInfo::NORMAL;
    bool showsNoCamera = false;
    bool cameraSilent = false;
    bool nothingToScan = false;
    float enterX = 0;  // where the enter button stands beside the helps
    float coachHeld = 0;
};

}  // namespace globe::app
