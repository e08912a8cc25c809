#pragma once
// Effect clips played one after another on an object of their own ("SoundSequence"); starting a new
// sequence cuts the one playing off at once. Absent clips are skipped.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <memory>
#include <vector>

namespace globe::app {

class SoundSequence : public Component {
public:
    static inline Ref<SoundSequence> Instance;

    static SoundSequence* Creat(const std::vector<std::shared_ptr<AudioClip>>& audioClips);
    FrameTask IPlay(std::vector<std::shared_ptr<AudioClip>> audioClips);

protected:
    void OnDestroy() override;
};

}  // namespace globe::app
