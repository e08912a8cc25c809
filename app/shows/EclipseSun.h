#pragma once
// The solar eclipse: its two 3-D texts name the penumbra and the umbra in the UI language ("半影" and
// "本影", or "penumbra" and "umbra"), and its effects appear 10 s after the model.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextMesh.h"

namespace globe::app {

class EclipseSun : public Component {
public:
    Ref<GameObject> Effects;
    Ref<TextMesh> SolidText1;
    Ref<TextMesh> SolidText2;

    static void Bind(ClassBinder<EclipseSun>& b);
    EclipseSun() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;

private:
    FrameTask Play();
};

}  // namespace globe::app
