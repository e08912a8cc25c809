#pragma once
// The two variants of a textbook model: Go0 is shown on the content page, Go1 in AR.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class ContentMesh : public Component {
public:
    Ref<GameObject> Go0;
    Ref<GameObject> Go1;

    // false: the page variant (Go0 shown, Go1 hidden); true: the AR variant.
    void SetDetail(bool b);

    ContentMesh() { wantsUpdate = wantsLateUpdate = false; }
    static void Bind(ClassBinder<ContentMesh>& b);
};

}  // namespace globe::app
