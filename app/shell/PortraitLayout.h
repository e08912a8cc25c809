#pragma once
// Upright windows. A screen whose canvas carries a `PortraitLayout` has a layout for a window taller than
// wide: while the window is upright its canvas lays out `ReferenceResolution` (a column of 1080 by 1920
// reference units by default, so text keeps the size it has on the same phone held sideways) instead of
// its landscape reference, and each `PortraitRect` below it takes its upright place. Turned back, every
// rect gets the landscape values it had, so landscape layouts stay exactly as their templates say.
// A shown screen canvas without one asks the user to turn the phone (GUITurnPhone).
#include "engine/core/Vector.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe {
class Canvas;
}

namespace globe::app {

class PortraitLayout : public Component {
public:
    Vector2 ReferenceResolution{1080, 1920};

    // True while the window is taller than wide.
    static bool IsPortrait();
    // True when every shown screen canvas but `except` has an upright layout.
    static bool EveryScreenFitsUpright(const Canvas* except);

    static void Bind(ClassBinder<PortraitLayout>& b);

protected:
    void Awake() override;
    void Update() override { Follow(); }

private:
    void Follow();
    Vector2 landscape{0, 0};
    bool upright = false;
};

// The upright place of one rect: each value left out keeps its landscape value.
class PortraitRect : public Component {
public:
    Vector2 anchorMin{kKeep, kKeep};
    Vector2 anchorMax{kKeep, kKeep};
    Vector2 pivot{kKeep, kKeep};
    Vector2 anchoredPosition{kKeep, kKeep};
    Vector2 sizeDelta{kKeep, kKeep};
    float scale = kKeep;  // the same on both axes

    static void Bind(ClassBinder<PortraitRect>& b);

protected:
    void Awake() override;
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }

private:
    static constexpr float kKeep = -1e30f;
    struct Place {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector3 scale;
    };
    void Follow();
    Place Read() const;
    void Write(const Place& p);
    Place landscape{};
    bool upright = false;
};

}  // namespace globe::app
