#pragma once
// Where the audio players send their sounds. A voice is one clip sounding on the output, from a
// position, with a gain and a loop flag; players hold voices by id. The null output (NullAudioOutput)
// only keeps the voices' state and play position on the game clock; a device output (OpenAL) plays them.
// Ids of voices that ended or were stopped are stale: calls with them do nothing and read as ended.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace globe {

class AudioClip;

struct VoiceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no voice
    explicit operator bool() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

struct VoiceSettings {
    float gain = 1;
    bool loop = false;
    double startAt = 0;  // seconds into the clip
};

struct VoiceState {
    bool alive = false;  // started and neither ended nor stopped; a paused voice is alive
    bool paused = false;
    double position = 0;  // seconds into the clip; 0 when not alive
};

// What a voice sounds like now, for tests and diagnostics.
struct VoiceInfo {
    VoiceId id;
    std::string clip;  // the clip's resource path
    double position = 0;
    float gain = 1;
    bool loop = false;
    bool paused = false;
    bool Audible() const { return !paused && gain > 0; }
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Whether a voice needs its clip's samples when it starts (a device does; the null output only needs
    // the length). Players wait for a clip still loading only then.
    virtual bool NeedsSamples() const { return false; }
    // Starts a voice; a null clip gives no voice. `startAt` outside the clip starts at its beginning.
    virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // A paused voice holds its position until resumed.
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Negative gains are taken as 0.
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // Positions outside the clip are clamped into it.
    virtual void Seek(VoiceId voice, double seconds) = 0;
    virtual VoiceState State(VoiceId voice) = 0;
    // Every alive voice, oldest first, into `out` (cleared first).
    virtual void ListVoices(std::vector<VoiceInfo>& out) = 0;
    virtual void StopAll() = 0;
};

}  // namespace globe
