/*
 * Works out a UI rectangle and its position from anchors, pivot and size, measured against the
 * parent's rectangle. GetRect asks ParentRect, which asks the parent's GetRect, and so on up to a
 * transform whose parent is not a rect transform, where rootSize ends the chain. The position and
 * offset setters convert their input back into anchoredPosition and sizeDelta, which remain the
 * stored values.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace globe {

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(Parent())) return p->GetRect();
    return {-rootSize.x * 0.5f, -rootSize.y * 0.5f, rootSize.x, rootSize.y};
}

// Recomputes only while the kRect bit is clear. With a parent width of 200, anchors 0 to 1,
// sizeDelta.x -20 and pivot 0.5, the width is 200 - 20 = 180 and x is -90.
Rect RectTransform::GetRect() const {
    if (!(kept & kRect)) {
        Rect parentRect = ParentRect();
        Vector2 size{parentRect.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                     parentRect.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
        rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        kept |= kRect;
    }
    return rect;
}

Vector3 RectTransform::LocalPosition() const {
    Rect p = ParentRect();
    // The pivot sits at the anchored position measured from the anchor point that matches the pivot.
    float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {p.x + p.width * ax + anchoredPosition.x, p.y + p.height * ay + anchoredPosition.y, localPosition.z};
}

// The local position moves one to one with anchoredPosition, so adding the difference from the
// current position reaches the target without undoing the anchor arithmetic.
void RectTransform::SetLocalPosition(const Vector3& position) {
    Vector3 current = LocalPosition();
    Assign(anchoredPosition, Vector2{anchoredPosition.x + (position.x - current.x),
                                     anchoredPosition.y + (position.y - current.y)});
    Assign(localPosition.z, position.z);
}

Vector2 RectTransform::OffsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

// Moves the lower-left corner and leaves the upper-right one in place. With anchored x 10, width
// 100 and pivot 0.5 the edges are -40 and 60; setting the minimum to -20 gives width 80 and
// anchored x 20, so the maximum is still 60.
void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 offset = v - OffsetMin();
    Assign(sizeDelta, sizeDelta - offset);
    Assign(anchoredPosition, anchoredPosition + Vector2{offset.x * (1 - pivot.x), offset.y * (1 - pivot.y)});
}

// The mirror case: shifting the anchored position by the pivot's share of the growth keeps
// OffsetMin unchanged.
void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 offset = v - OffsetMax();
    Assign(sizeDelta, sizeDelta + offset);
    Assign(anchoredPosition, anchoredPosition + Vector2{offset.x * pivot.x, offset.y * pivot.y});
}

// Takes off the part of the size that the anchors supply: for a size of 150 in a parent 200 wide
// with anchors 0 to 1, sizeDelta.x becomes -50.
void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    Rect p = ParentRect();
    if (horizontal)
        Assign(sizeDelta.x, size - p.width * (anchorMax.x - anchorMin.x));
    else
        Assign(sizeDelta.y, size - p.height * (anchorMax.y - anchorMin.y));
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = GetRect();
    Matrix4x4 m = LocalToWorldMatrix();
    out[0] = m.MultiplyPoint3x4({r.x, r.y, 0});
    out[1] = m.MultiplyPoint3x4({r.x, r.y + r.height, 0});
    out[2] = m.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0});
    out[3] = m.MultiplyPoint3x4({r.x + r.width, r.y, 0});
}

}  // namespace globe

#include "engine/scene/ComponentRegistry.h"
namespace globe {
GLOBE_COMPONENT(RectTransform);
}
