#pragma once
// Layout helpers. A layout group places its shown children one after another (top to bottom, or left to
// right) with padding and spacing, each at its own size; a content size fitter sizes its rect to what it
// holds (a layout group's children, or a text's preferred size). Both lay out before the frame is drawn.
#include "engine/scene/RectTransform.h"
#include "engine/scene/Component.h"

namespace globe {

class LayoutGroup : public Component {
public:
    Vector4 padding;  // left, right, top, bottom
    float spacing = 0;
    bool vertical = true;

    // Places the children now; returns the size the children take, padding included.
    Vector2 Layout();
    Vector2 PreferredSize() const;

    static void Bind(ClassBinder<LayoutGroup>& b);

protected:
    void LateUpdate() override { Layout(); }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() { vertical = true; }
    static void Bind(ClassBinder<VerticalLayoutGroup>& b);
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() { vertical = false; }
    static void Bind(ClassBinder<HorizontalLayoutGroup>& b);
};

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Fit();
    static void Bind(ClassBinder<ContentSizeFitter>& b);

protected:
    void LateUpdate() override { Fit(); }
};

// Lays out and fits `root` and everything below it at once, innermost first.
void RebuildLayout(GameObject* root);

}  // namespace globe

#include "engine/scene/FieldReader.h"
GLOBE_ENUM_NAMES(globe::FitMode, "Unconstrained", "PreferredSize");
