#pragma once
// The picture that follows the finger while a piece is dragged. It is drawn the size its region has on
// the map now, held by the finger at the region's heart (its deepest point), and its 2-D trigger area is
// a fingertip there: a drop counts when the finger is on the piece's own region (touching a neighbour as
// well does not matter), so a piece dropped on a neighbour stays in the strip. The regions it overlaps
// are kept in the order they began to overlap.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

#include <vector>

namespace globe::app {

class UISMBottomButton;
class UISMLandArea;

class UISMPointIcon : public Component {
public:
    Ref<RectTransform> mRectTransform;
    Ref<Image> ImageIcon;
    Ref<RectTransform> canvasRect;
    Ref<UISMBottomButton> mUISMBottomButton;
    std::vector<Ref<UISMLandArea>> UISMLandAreas;

    // Starts a drag of `piece`, positioned in `rect`'s local space.
    void OnButtonDown(UISMBottomButton& piece, RectTransform* rect);
    // Ends the drag: the first overlapped region that is the piece's own is placed; then the picture hides.
    void OnButtonUp();
    // A screen point in `canvasRect`'s local space.
    Vector2 UpdatePoint(const Vector2& point) const;

    static void Bind(ClassBinder<UISMPointIcon>& b);

    // The longest side a dragged picture is given at least, so that the smallest regions stay visible
    // under the finger.
    static constexpr float kSmallestSide = 110;
    // The radius of the fingertip that judges a drop, in the picture's units: less than Hong Kong is deep,
    // so a neighbour dropped on it does not reach its own region.
    static constexpr float kDropRadius = 0.5f;

protected:
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    void FollowPointer();
    // Gives the picture the size of `region` as the map shows it now, held at the region's heart.
    void TakeShapeOf(UISMLandArea& region);
};

}  // namespace globe::app
