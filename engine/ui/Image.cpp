/*
 * Limits the fill amount set from code and binds the image's fields to names.
 */
#include "engine/ui/Image.h"

#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

namespace globe {

// 1.4 becomes 1 and -0.2 becomes 0.
void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

// The bound names are separate from the members': `type` goes by "imageType".
void Image::Bind(ClassBinder<Image>& b) {
    b.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("raycastTarget", &Image::RaycastTarget);
}

GLOBE_COMPONENT(Image);

}  // namespace globe
