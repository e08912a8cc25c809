/*
 * Fits a root canvas to the screen by computing one scale factor and writing it into the rect
 * transform. Awake attaches the event system and lays the canvas out once, and LateUpdate repeats
 * the layout so that a changed window size is picked up.
 */
#include "engine/ui/Canvas.h"

#include "engine/backend/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace globe {

void Canvas::Bind(ClassBinder<Canvas>& b) {
    b.Field("Mode", &Canvas::Mode)
        .Field("ReferenceResolution", &Canvas::ReferenceResolution)
        .Field("MatchMode", &Canvas::MatchMode)
        .Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight)
        .Field("SortingOrder", &Canvas::SortingOrder);
}

void Canvas::Awake() {
    if (Engine* e = Engine::Current()) EventSystem::Attach(*e);
    Refresh();
}

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    if (!rt || Mode == RenderMode::WorldSpace || rt->Parent()) return;
    Vector2 screen = Application::ScreenSize();
    // Keeps the last layout when a size is zero, which would otherwise break the divisions and
    // logarithms below.
    if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return;
    const float byWidth = screen.x / ReferenceResolution.x;
    const float byHeight = screen.y / ReferenceResolution.y;
    if (MatchMode == ScreenMatchMode::Expand) {
        scaleFactor = std::min(byWidth, byHeight);
    } else {
        // Blend the two axes' scales in log space, as UI scalers commonly do.
        const float logW = std::log2(byWidth);
        // Scales of 0.5 and 1 have logarithms -1 and 0; a match of 0.5 gives -0.5, so the factor
        // is about 0.71.
        scaleFactor = std::exp2(logW + (std::log2(byHeight) - logW) * MatchWidthOrHeight);
    }
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetRootSize({0, 0});
    // Size times scale is the screen again: a 960 by 1080 screen at factor 0.5 gives 1920 by 2160
    // units.
    rt->SetSizeDelta({screen.x / scaleFactor, screen.y / scaleFactor});
    rt->SetAnchoredPosition3D({screen.x / 2, screen.y / 2, 0});
    rt->SetLocalRotation(Quaternion::identity);
    rt->SetLocalScale({scaleFactor, scaleFactor, 1});
}

GLOBE_COMPONENT(Canvas);

}  // namespace globe
