#pragma once
// A country's flag: 3.01 s after the model appears the first flag goes and the second shows.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class CountryFlagConsole : public Component {
public:
    Ref<GameObject> Flag1;
    Ref<GameObject> Flag2;

    static void Bind(ClassBinder<CountryFlagConsole>& b) { b.Field("Flag1", &CountryFlagConsole::Flag1).Field("Flag2", &CountryFlagConsole::Flag2); }
    CountryFlagConsole() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;

private:
    FrameTask Play();
};

}  // namespace globe::app
