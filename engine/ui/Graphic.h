#pragma once
// Something a canvas draws: a colour, and whether it takes touches (`RaycastTarget`).
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace globe {

class Canvas;

class Graphic : public Component {
public:
    Color color = Color::white;
    bool RaycastTarget = true;

    // The canvas this graphic belongs to (the nearest one above), or null.
    Canvas* GetCanvas() const;
    // True when `screenPoint` (pixels) falls inside this graphic's rect on screen and every enabled
    // RaycastFilter on its object accepts it.
    bool Contains(const Vector2& screenPoint) const;

protected:
    Graphic() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe
