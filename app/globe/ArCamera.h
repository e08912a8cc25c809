#pragma once
// The AR camera of the AR scenes: the tracker drives it while a target is shown; once the console is
// taken (TakeConsole) the touch orbit drives it around the globe model at the origin instead. It also
// switches the backgrounds that hide the live camera picture and tells whether the pointer is on the UI.
// The static operations act on the scene's camera and do nothing (false) when there is none.
#include "app/globe/TranformHandle.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <string>

namespace globe::app {

class ArCamera : public Component {
public:
    static inline Ref<ArCamera> sole;
    static inline std::unique_ptr<TranformHandle> tc;
    Ref<GameObject> Bg;
    Ref<GameObject> BgAlways;
    bool enable = false;
    bool active = true;

    static void SetCameraActive(bool active);
    // Hands the camera to the touch orbit, loaded from the camera's current transform.
    static void TakeConsole();
    // Hands it back to the tracker.
    static void GivebackConsole();
    // Turns the touch orbit (taking it from the tracker when it drives the camera) to face `point` and
    // brings the camera `magnify` times nearer the surface there, no nearer than the orbit allows. False
    // when it can come no nearer.
    static bool ZoomTowards(const Vector3& point, float magnify);
    // The touch orbit, not the tracker, drives the camera.
    static bool TouchDriven() { return sole && sole->enable; }
    static void SetBg(bool b);
    // Hidden, the camera draws the live picture alone, without the globe and its icons (a detail view's
    // camera mode puts its model over the picture); shown again, what it drew before.
    static void SetWorldShown(bool shown);
    static void SetBgAlways(bool b);
    // Toggles Bg; true when it is now shown.
    static bool SwitchBg();
    // An opaque view (a panorama) covers the whole AR scene while it is open.
    static void SetCovered(bool covered);
    // Nobody sees the camera picture: Bg hides it or an opaque view covers the scene. The tracker then
    // pauses, from the frame this turns true to the frame it turns false again.
    static bool IsSceneHidden();
    // The primary pointer (the first touch) is over a UI element that takes touches.
    static bool IsClickOnGUI();
    // The toast raised, in the UI language, when the camera stops giving frames while tracking runs and
    // no scanning hint is open to say so itself (unplugged, say, once the globe was found).
    static std::string CameraSilentToast();

    static void ResetForNewEngine();
    static void Bind(ClassBinder<ArCamera>& b);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static void FollowVisibility();
    void FollowCameraSilence();
    static inline bool covered = false;
    unsigned worldMask = 0;
    bool worldHidden = false;
    bool cameraSilent = false;
};

}  // namespace globe::app
