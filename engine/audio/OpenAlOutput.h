#pragma once
// The device output: every voice is an OpenAL source playing the clip's samples from one buffer per
// clip (made on first use, freed when no voice and no one else holds the clip). Many voices at once, loop,
// gain, pause and resume, seeking; a voice that reaches its end reads as ended. Clips of more than two
// channels play their first two.
#include "engine/audio/AudioOutput.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace globe {

class OpenAlOutput : public AudioOutput {
public:
    // Opens the default device; null, with one log line, when there is none.
    static std::unique_ptr<OpenAlOutput> Open();
    ~OpenAlOutput() override;

    bool NeedsSamples() const override { return true; }
    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, double seconds) override;
    VoiceState State(VoiceId voice) override;
    void ListVoices(std::vector<VoiceInfo>& out) override;
    void StopAll() override;

private:
    OpenAlOutput() = default;
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // null: a free slot
        unsigned source = 0;
        std::uint32_t generation = 0;
        std::uint64_t order = 0;
        float gain = 1;
        bool loop = false;
        bool paused = false;
    };
    Voice* Find(VoiceId id);
    bool Ended(Voice& v);
    void Free(Voice& v);
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void DropUnusedBuffers();

    void* device = nullptr;
    void* context = nullptr;
    std::vector<Voice> voices;
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers;
    std::uint64_t started = 0;
};

}  // namespace globe
