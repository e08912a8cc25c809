#pragma once
// The output without a device (tests, tools, a machine with no sound): voices keep their state and
// advance on the unscaled game clock, as a device plays on while the game's time scale is 0. A non-looping
// voice ends when it reaches its clip's end; a looping one wraps. The clock is read when a voice is
// started, changed or asked about, so no work happens per frame for silent players; if the clock goes
// back (a new engine started) the voices hold their positions.
#include "engine/audio/AudioOutput.h"

#include <memory>
#include <vector>

namespace globe {

class NullAudioOutput : public AudioOutput {
public:
    NullAudioOutput();

    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, double seconds) override;
    VoiceState State(VoiceId voice) override;
    void ListVoices(std::vector<VoiceInfo>& out) override;
    void StopAll() override;

    // Moves every playing voice on by `seconds` (what the clock does between frames).
    void Advance(double seconds);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // null: a free slot
        std::uint32_t generation = 0;
        std::uint64_t startOrder = 0;
        double length = 0;
        double position = 0;
        float gain = 1;
        bool loop = false;
        bool paused = false;
    };

    void CatchUp();
    Voice* Find(VoiceId id);

    std::vector<Voice> voices;
    std::vector<std::uint32_t> freeSlots;
    double clockSeen = 0;
    std::uint64_t started = 0;
};

}  // namespace globe
