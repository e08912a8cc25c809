/*
 * Switches between two objects by activating one and deactivating the other; a reference that is
 * empty is skipped.
 */
#include "app/textbook/ContentMesh.h"

namespace globe::app {

void ContentMesh::Bind(ClassBinder<ContentMesh>& b) { b.Field("Go0", &ContentMesh::Go0).Field("Go1", &ContentMesh::Go1); }

void ContentMesh::SetDetail(bool b) {
    if (GameObject* o = Go0.Get()) o->SetActive(!b);
    if (GameObject* o = Go1.Get()) o->SetActive(b);
}

GLOBE_COMPONENT(ContentMesh);

}  // namespace globe::app
