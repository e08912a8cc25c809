#pragma once
// A doll's flag: 3 s after the model appears the first flag goes and the second shows.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class DollFlagAnimationControl : public Component {
public:
    Ref<GameObject> Flag1;
    Ref<GameObject> Flag2;

    static void Bind(ClassBinder<DollFlagAnimationControl>& b) { b.Field("Flag1", &DollFlagAnimationControl::Flag1).Field("Flag2", &DollFlagAnimationControl::Flag2); }
    DollFlagAnimationControl() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;

private:
    FrameTask Play();
};

}  // namespace globe::app
