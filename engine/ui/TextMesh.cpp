/*
 * Binds the fields of world text by name and registers both components. The rich type inherits the
 * plain one's bindings, so a field added to the list above serves both, and only its constructor's
 * richText default differs.
 */
#include "engine/ui/TextMesh.h"

#include "engine/scene/ComponentRegistry.h"

namespace globe {

void TextMesh::Bind(ClassBinder<TextMesh>& b) {
    b.Field("text", &TextMesh::content)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("color", &TextMesh::color)
        .Field("anchor", &TextMesh::anchor)
        .Field("richText", &TextMesh::richText)
        .Field("outlineColor", &TextMesh::outlineColor)
        .Field("outlineWidth", &TextMesh::outlineWidth)
        .Field("declutter", &TextMesh::declutter);
}

void TextMeshPro::Bind(ClassBinder<TextMeshPro>& b) { b.Inherit<TextMesh>(); }

GLOBE_COMPONENT(TextMesh);
GLOBE_COMPONENT(TextMeshPro);

}  // namespace globe
