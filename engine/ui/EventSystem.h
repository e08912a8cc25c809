#pragma once
// Routes touches to the UI: each frame, before the per-frame updates, the primary pointer's press goes
// to the topmost graphic under it that takes touches (highest canvas sorting order first, then drawing
// order: later in the hierarchy is on top), and to the nearest pointer handler at or above that graphic.
// A release over the same handler clicks it; movement past a few pixels starts a drag on a handler that
// wants drags (and cancels the click).
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace globe {

class Graphic;
class Component;
class Engine;

class EventSystem {
public:
    // The topmost graphic that takes touches at a screen point, or null.
    static Graphic* Hit(const Vector2& screenPoint);
    // The component a press at the point reaches (the nearest pointer handler at or above the topmost
    // graphic there), or null.
    static Component* HandlerAt(const Vector2& screenPoint);
    // True when some UI element takes touches at the point.
    static bool IsPointerOverUI(const Vector2& screenPoint);
    // True when the primary pointer is over a UI element now.
    static bool IsPointerOverUI();
    // Joins the engine's frame (the first canvas does it); safe to call repeatedly.
    static void Attach(Engine& engine);

    static constexpr float kDragThreshold = 10;  // pixels

private:
    static void Process();
};

}  // namespace globe
