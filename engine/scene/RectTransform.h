#pragma once
// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle.
// The anchors are fractions of the parent rect; the pivot is the fraction of this rect that sits at the
// anchored position. The rect is (-pivot * size, size) in local units. A rect transform whose parent is
// not a rect transform uses the size set by its canvas (SetRootSize) as its parent rect, centred.
#include "engine/core/Rect.h"
#include "engine/scene/Transform.h"

namespace globe {

class RectTransform : public Transform {
public:
    const Vector2& AnchorMin() const { return anchorMin; }
    const Vector2& AnchorMax() const { return anchorMax; }
    const Vector2& Pivot() const { return pivot; }
    const Vector2& AnchoredPosition() const { return anchoredPosition; }
    Vector3 AnchoredPosition3D() const { return {anchoredPosition.x, anchoredPosition.y, localPosition.z}; }
    const Vector2& SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(const Vector2& v) { Assign(anchorMin, v); }
    void SetAnchorMax(const Vector2& v) { Assign(anchorMax, v); }
    void SetPivot(const Vector2& v) { Assign(pivot, v); }
    void SetAnchoredPosition(const Vector2& v) { Assign(anchoredPosition, v); }
    void SetAnchoredPosition3D(const Vector3& v) {
        Assign(anchoredPosition, Vector2{v.x, v.y});
        Assign(localPosition.z, v.z);
    }
    void SetSizeDelta(const Vector2& v) { Assign(sizeDelta, v); }

    // Edges relative to the anchors (lower-left and upper-right corner offsets).
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);

    // The rect in local units, from the parent's rect and this transform's anchors and size.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    // Four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;

    Vector3 LocalPosition() const override;
    void SetLocalPosition(const Vector3& p) override;

    // The parent rect used when the parent is not a rect transform (a canvas sets it to its size).
    void SetRootSize(const Vector2& size) { Assign(rootSize, size); }

private:
    Rect ParentRect() const;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 rootSize{0, 0};
    mutable Rect rect;
};

}  // namespace globe
