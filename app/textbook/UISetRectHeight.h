#pragma once
// The layout state of one catalogue tree entry: its own rect, its own row height (from the template), the
// height it occupies with its visible children (computed by the layout) and the container of its children.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace globe::app {

class UISetRectHeight : public Component {
public:
    Ref<RectTransform> rt;
    Ref<UISetRectHeight> child;  // not used
    float height = 0;
    float areaHeight = 0;
    Ref<Transform> childNode;

    UISetRectHeight() { wantsUpdate = wantsLateUpdate = false; }
    // Places the entry's rect at (x, -y) in its container.
    void Place(float x, float y);
    float X() const;

    static void Bind(ClassBinder<UISetRectHeight>& b);

protected:
    void Awake() override;
};

}  // namespace globe::app
