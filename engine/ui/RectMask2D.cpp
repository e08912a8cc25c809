/*
 * Turns the mask's rect and padding into a clip rectangle in screen pixels, worked out afresh on
 * each call from the transform's current corners.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>

namespace globe {

void RectMask2D::Bind(ClassBinder<RectMask2D>& b) {
    b.Field("paddingLeft", &RectMask2D::paddingLeft)
        .Field("paddingBottom", &RectMask2D::paddingBottom)
        .Field("paddingRight", &RectMask2D::paddingRight)
        .Field("paddingTop", &RectMask2D::paddingTop);
}

Rect RectMask2D::ScreenRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Min and max over the four corners give the upright box around the rect even when it is
    // rotated or mirrored.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // Padding is in the rect's own units; the corners tell the scale to screen pixels.
    Rect local = rt->GetRect();
    // A rect 100 units wide that covers 200 pixels gives 2, so a paddingLeft of 10 takes off 20
    // pixels; a zero width would divide by zero.
    float sx = local.width != 0 ? (x1 - x0) / local.width : 1;
    float sy = local.height != 0 ? (y1 - y0) / local.height : 1;
    return Rect::MinMaxRect(x0 + paddingLeft * sx, y0 + paddingBottom * sy, x1 - paddingRight * sx,
                            y1 - paddingTop * sy);
}

GLOBE_COMPONENT(RectMask2D);

}  // namespace globe
