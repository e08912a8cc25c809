#pragma once
// The birds of Chunfen (the spring equinox): their song sounds every 3 s for as long as the model exists.
// Each time the player starts its clip from the beginning, so a clip longer than the period is cut off
// and begun again.
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class Chunfen4BirdSoundControl : public Component {
public:
    Ref<AudioSource> audioSource;

    static void Bind(ClassBinder<Chunfen4BirdSoundControl>& b) { b.Field("audioSource", &Chunfen4BirdSoundControl::audioSource); }
    Chunfen4BirdSoundControl() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;

private:
    FrameTask Loop();
};

}  // namespace globe::app
