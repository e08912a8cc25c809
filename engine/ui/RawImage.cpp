/*
 * Binds the picture's fields by name, color and raycastTarget coming from the graphic base, and
 * registers the component.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"

namespace globe {

void RawImage::Bind(ClassBinder<RawImage>& b) {
    b.Field("texture", &RawImage::texture).Field("color", &RawImage::color).Field("raycastTarget", &RawImage::RaycastTarget)
        .Field("preserveAspect", &RawImage::preserveAspect);
}

GLOBE_COMPONENT(RawImage);

}  // namespace globe
