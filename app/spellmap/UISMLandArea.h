#pragma once
// One region of a puzzle map: its filled picture stays hidden until the region is placed; from then on
// a tap on it shows the region in the side panel. Taps count only inside the region's shape (its 2-D
// collision area), not anywhere in its box.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FrameTask.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RaycastFilter.h"

#include <optional>
#include <string>

namespace globe::app {

class UISMLandArea : public Component, public RaycastFilter {
public:
    std::string ID;
    Ref<GameObject> GOArea;
    Ref<Button> mButton;
    bool IsComplete = false;

    // Placed: the filled picture shows and the region can be tapped.
    void SetComplete();
    // The region's tap: shows it in the game's side panel.
    void UpdateLeftData();
    // Blinks the filled picture three times (0.3 s on, 0.3 s off), then leaves it as the region's state.
    FrameTask IAlertHint();

    // The point deepest inside the region's shape, in the region's local space (its pivot when it has
    // no shape); worked out once.
    Vector2 Heart();

    bool IsRaycastLocationValid(const Vector2& screenPoint) const override;

    static void Bind(ClassBinder<UISMLandArea>& b);

    UISMLandArea() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Awake() override;

private:
    std::optional<Vector2> heart;
};

}  // namespace globe::app
