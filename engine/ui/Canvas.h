#pragma once
// A canvas: the root of a UI tree. A screen-space overlay canvas scales its reference resolution to
// the screen, so that its rect transforms are laid out in reference units and its world space is screen
// pixels. `Expand` (the default) scales by the tighter axis, so the whole reference rect lies inside the
// window whatever its shape and the spare room goes to the longer axis; `MatchWidthOrHeight` blends
// the two axes' scales by `MatchWidthOrHeight` (0 = width, 1 = height).
// Canvases with a higher `SortingOrder` draw, and take touches, above lower ones.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace globe {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

class Canvas : public Component {
public:
    RenderMode Mode = RenderMode::ScreenSpaceOverlay;
    Vector2 ReferenceResolution{1920, 1080};
    ScreenMatchMode MatchMode = ScreenMatchMode::Expand;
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
GLOBE_ENUM_NAMES(globe::ScreenMatchMode, "Expand", "MatchWidthOrHeight");
