/*
 * Switches canvases and single rects between a landscape and an upright arrangement. Both
 * components ask IsPortrait every frame in Follow and act only when the answer differs from their
 * upright flag. That flag starts false, so what Awake reads counts as the landscape state to
 * return to.
 */
#include "app/shell/PortraitLayout.h"

#include "engine/backend/Application.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"

namespace globe::app {

void PortraitLayout::Bind(ClassBinder<PortraitLayout>& b) {
    b.Field("ReferenceResolution", &PortraitLayout::ReferenceResolution);
}

bool PortraitLayout::IsPortrait() {
    const Vector2 screen = Application::ScreenSize();
    // A square window counts as landscape.
    return screen.y > screen.x;
}

bool PortraitLayout::EveryScreenFitsUpright(const Canvas* except) {
    for (Canvas* c : ScreenCanvases())
        if (c != except && !c->gameObject()->GetComponent<PortraitLayout>()) return false;
    return true;
}

void PortraitLayout::Awake() {
    // Must be read before Follow, which may replace the canvas's resolution at once in an upright
    // window and leave nothing to go back to.
    if (auto* c = gameObject()->GetComponent<Canvas>()) landscape = c->ReferenceResolution;
    Follow();
}

void PortraitLayout::Follow() {
    const bool portrait = IsPortrait();
    // Writing only on a turn leaves changes made by other code in between untouched.
    if (portrait == upright) return;
    upright = portrait;
    if (auto* c = gameObject()->GetComponent<Canvas>()) {
        c->ReferenceResolution = upright ? ReferenceResolution : landscape;
        c->Refresh();
    }
}

void PortraitRect::Bind(ClassBinder<PortraitRect>& b) {
    b.Field("anchorMin", &PortraitRect::anchorMin)
        .Field("anchorMax", &PortraitRect::anchorMax)
        .Field("pivot", &PortraitRect::pivot)
        .Field("anchoredPosition", &PortraitRect::anchoredPosition)
        .Field("sizeDelta", &PortraitRect::sizeDelta)
        .Field("scale", &PortraitRect::scale);
}

void PortraitRect::Awake() {
    landscape = Read();
    Follow();
}

PortraitRect::Place PortraitRect::Read() const {
    const RectTransform* rt = gameObject()->rectTransform();
    // Without a RectTransform the result is a default Place; it does no harm, since Write skips
    // the same objects.
    if (!rt) return {};
    return {rt->AnchorMin(), rt->AnchorMax(), rt->Pivot(), rt->AnchoredPosition(), rt->SizeDelta(), rt->LocalScale()};
}

void PortraitRect::Write(const Place& p) {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return;
    rt->SetAnchorMin(p.anchorMin);
    rt->SetAnchorMax(p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetAnchoredPosition(p.anchoredPosition);
    rt->SetSizeDelta(p.sizeDelta);
    rt->SetLocalScale(p.scale);
}

void PortraitRect::Follow() {
    const bool portrait = PortraitLayout::IsPortrait();
    if (portrait == upright) return;
    upright = portrait;
    if (!upright) {
        Write(landscape);
        return;
    }
    // Code may have moved the rect since the last turn (a language switch, a slide): that is its
    // landscape place now.
    landscape = Read();
    // The marker is looked for in x alone, so a vector is replaced or kept as a whole. The exact
    // comparison works because kKeep is only ever copied, not computed.
    auto pick = [](Vector2 upright, Vector2 keep) { return upright.x == kKeep ? keep : upright; };
    // Upright values are mixed with the landscape ones just read. A scale of 0.8 becomes (0.8,
    // 0.8, 1), leaving depth alone.
    Write({pick(anchorMin, landscape.anchorMin), pick(anchorMax, landscape.anchorMax), pick(pivot, landscape.pivot),
           pick(anchoredPosition, landscape.anchoredPosition), pick(sizeDelta, landscape.sizeDelta),
           scale == kKeep ? landscape.scale : Vector3(scale, scale, 1)});
}

GLOBE_COMPONENT(PortraitLayout);
GLOBE_COMPONENT(PortraitRect);

}  // namespace globe::app
