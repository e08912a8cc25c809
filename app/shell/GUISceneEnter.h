#pragma once
// The entry screen: the globe, science and textbook AR entries, the map game, settings and exit.
#include "app/content/language/LanguageType.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"

namespace globe::app {

class GUISceneEnter : public Component {
public:
    Ref<Button> ButtonPlayChild;
    Ref<Button> ButtonPlayStudent;
    Ref<Button> ButtonSecondaryGeography;
    Ref<Button> ButtonPlayMap;
    Ref<Button> ButtonSettings;
    Ref<Button> ButtonExit;

    // The AR-scene entry for the scene chosen by DataTargetSize::indexOfAR: the camera permission,
    // then the chosen globe model's scene through the loading scene, or the globe-model chooser.
    static void DoLoadArScene();
    // Opens the map game over the entry screen (when the pack has it).
    static void DoLoadSpellMap();

    static void Bind(ClassBinder<GUISceneEnter>& b);

protected:
    void Start() override;
};

// Moves the globe button group and shows the Chinese-only objects by language.
class GUISceneEnterItemPoint : public Component {
public:
    Ref<RectTransform> RT_ChildAR;
    Ref<GameObject> Go1;
    Ref<GameObject> Go2;
    Ref<GameObject> Go3;
    // The map puzzle's card, shown in both languages: in English the globe's and the puzzle's cards
    // stand as a pair about the middle (where the Chinese layout's middle two stand) rather than the
    // globe's in the middle and the puzzle's at the right edge. Without it the globe's card is centred.
    // Upright, the four cards stand in two rows of two (the two of English in one row).
    Ref<RectTransform> RT_Map;

    void SetUIState(bool enlanguge);
    void LanguageChange(LanguageType languageType) { SetUIState(languageType == LanguageType::EN); }
    static void Bind(ClassBinder<GUISceneEnterItemPoint>& b);

protected:
    void Start() override;
    void Update() override;

private:
    Vector2 mapHome;  // the puzzle card's place in the Chinese layout
    bool english = false;
    bool upright = false;
};

// The entry screen's back button: first press a toast, a second within 2 seconds quits; with the
// chooser open, back closes the chooser.
class GUISceneEnterExitApp : public Component {
public:
    bool canExit = false;
    void BackButtonClick();
    FrameTask SetCanExit();

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace globe::app
