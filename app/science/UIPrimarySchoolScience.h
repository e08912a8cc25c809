#pragma once
// The science scene: a menu of lessons. Choosing one builds its lesson view hidden and restarts image
// tracking; the lesson shows when the printed target is found, when the user taps the skip control, or
// (in one-click mode) 100 ms after the choice, and tracking then stops. Closing the lesson brings the
// menu back. Two more controls leave the module: back to the entry scene, or the globe model chooser.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

#include <string>

namespace globe::app {

class UIPrimarySchoolScience : public Component {
public:
    Ref<GameObject> UISelect;
    Ref<GameObject> UIContent;
    Ref<GameObject> OneClick;
    Ref<Button> BackButton;
    static inline Ref<UIPrimarySchoolScience> Instance;

    UIPrimarySchoolScience() { wantsUpdate = wantsLateUpdate = false; }
    void CreateOneClasses(const std::string& classesID);
    void CreateOneMesh(const std::string& classesID);
    void Found(bool isLogo);
    void OneButtonClick();
    static void ChangeVisible(bool visible);
    void DestroyClasses();
    void BackToLastScene();
    static void Load(const std::string& sceneName);
    void SelectEarthSize();
    void ChangeARState() {}

    static void Bind(ClassBinder<UIPrimarySchoolScience>& b);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// A lesson button of the menu: its object's name is the lesson id.
class UILockButton : public Component {
public:
    std::string CalssID;
    Ref<UIPrimarySchoolScience> UIPSS;
    Ref<Button> mButton;

    UILockButton() { wantsUpdate = wantsLateUpdate = false; }
    void ButtonClick();

protected:
    void Start() override;
};

}  // namespace globe::app
