#pragma once
// The picture that follows the finger while a piece is dragged. It is drawn the size its region has on
// the map now and carries the region's shape as its 2-D trigger area, so a drop counts when the piece
// touches its own region, as the child sees it; the regions it overlaps are kept in the order they began
// to overlap.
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

protected:
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    void FollowPointer();
    // Gives the picture and its trigger the size and shape of `region` as the map shows it now.
    void TakeShapeOf(UISMLandArea& region);
};

}  // namespace globe::app
