#pragma once
// Pan and zoom of the puzzle map: one finger pans it, two fingers spreading or pinching zoom it. A
// one-finger touch that begins over the bottom strip of pieces never pans, so dragging a piece out of the
// strip leaves the map where it is. Offsets are clamped to ±1000 horizontally and ±600 vertically; the
// zoom stops at 4 and 0.8 (a step may pass a limit once, the next one in that direction sets it exactly).
// The offset and zoom are applied to `myTransform` after all per-frame updates.
#include "engine/core/Vector.h"
#include "engine/scene/RectTransform.h"

namespace globe::app {

class UISMMapScale : public Component {
public:
    Ref<RectTransform> myTransform;  // the map content that is moved and scaled
    float scaleValue = 1;
    float axialX = 0;
    float axialY = 0;
    float xSpeed = 100;
    float ySpeed = 50;
    Vector2 oldPosition1;
    Vector2 oldPosition2;
    bool banControl = false;  // a one-finger touch that began over the bottom strip is down
    // The local y of `canvasRect` below which a touch counts as a touch on the bottom strip.
    float ScreenBottonValue = 0;
    Ref<RectTransform> canvasRect;  // this component's own rect

    // `point` (screen pixels) in `canvasRect`'s local space; unchanged while there is no rect.
    Vector2 UpdatePoint(Vector2 point) const;
    // The two movements go the same way: the same sign of x and of y (zero counts as positive).
    static bool IsMove(Vector2 v1, Vector2 v2);
    // The new positions of the two touches are farther apart than the old ones.
    static bool isEnlarge(Vector2 oP1, Vector2 oP2, Vector2 nP1, Vector2 nP2);
    // The strip line for a screen of `width` × `height` pixels: (height ÷ width − 0.46) × −1000 − 300
    // when it is wider than tall; upright, 138 above the bottom of the column the upright layout lays out
    // (1080 wide, at least 1920 tall), where the strip stands.
    static float BottomValueFor(Vector2 screen);

    static void Bind(ClassBinder<UISMMapScale>& b);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Pan();
    void Zoom();
};

}  // namespace globe::app
