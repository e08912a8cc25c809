#pragma once
// A country's doll: 4.01 s after the model appears the doll shows at its full size.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class CountryDollConsole : public Component {
public:
    Ref<GameObject> doll;

    static void Bind(ClassBinder<CountryDollConsole>& b) { b.Field("doll", &CountryDollConsole::doll); }
    CountryDollConsole() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;

private:
    FrameTask Play();
};

}  // namespace globe::app
