/*
 * Registers the camera picture component and its template fields; uvRect isn't among them, so it
 * keeps its default unless code sets it.
 */
#include "engine/render/CameraBackground.h"

#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"

namespace globe {

void CameraBackground::Bind(ClassBinder<CameraBackground>& b) {
    b.Field("texture", &CameraBackground::texture)
        .Field("color", &CameraBackground::color)
        .Field("mirrored", &CameraBackground::mirrored);
}

GLOBE_COMPONENT(CameraBackground);

}  // namespace globe
