#pragma once
// A canvas: the root of a UI tree. A screen-space overlay canvas scales its reference resolution to
// the screen (matching width or height by `MatchWidthOrHeight`, 0 = width, 1 = height), so that its
// rect transforms are laid out in reference units and its world space is screen pixels.
// Canvases with a higher `SortingOrder` draw, and take touches, above lower ones.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace globe {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode Mode = RenderMode::ScreenSpaceOverlay;
    Vector2 ReferenceResolution{1920, 1080};
    float MatchWidthOrHeight = 0.5f;
    int SortingOrder = 0;

    // Reference units to screen pixels.
    float ScaleFactor() const { return scaleFactor; }
    // Lays the canvas out for the current screen size; the engine does it each frame.
    void Refresh();

    static void Bind(ClassBinder<Canvas>& b);

protected:
    void Awake() override;
    void LateUpdate() override { Refresh(); }

private:
    float scaleFactor = 1;
};

}  // namespace globe

#include "engine/scene/FieldReader.h"
GLOBE_ENUM_NAMES(globe::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace");
