#pragma once
// The swallows of Chushu (the end of heat): their call sounds every 5 s for as long as the model exists.
// Each time the player starts its clip from the beginning, so a clip longer than the period is cut off
// and begun again.
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class Chushu14swallow : public Component {
public:
    Ref<AudioSource> audioSource;

    static void Bind(ClassBinder<Chushu14swallow>& b) { b.Field("audioSource", &Chushu14swallow::audioSource); }
    Chushu14swallow() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;

private:
    FrameTask Loop();
};

}  // namespace globe::app
