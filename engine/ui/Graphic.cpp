#include "engine/ui/Graphic.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RaycastFilter.h"

namespace globe {

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::Contains(const Vector2& screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    // Overlay canvases place their UI in screen pixels, so the point maps straight into local units.
    Vector3 local = rt->InverseTransformPoint({screenPoint.x, screenPoint.y, rt->Position().z});
    if (!rt->GetRect().Contains({local.x, local.y})) return false;
    for (auto& c : gameObject()->Components())
        if (auto* filter = dynamic_cast<const RaycastFilter*>(c.get());
            filter && c->Enabled() && !filter->IsRaycastLocationValid(screenPoint))
            return false;
    return true;
}

}  // namespace globe
