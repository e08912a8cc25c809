#pragma once
// A sound decoded once into memory: interleaved PCM samples, either 16-bit integers or 32-bit floats,
// with its channel count and sample rate. A resource of kind "AudioClip", read from ".ogg" (Ogg Vorbis or
// Opus) or ".wav" (RIFF WAVE: PCM of 8, 16 or 24 bits, or 32-bit float) files. An Ogg clip keeps its
// compressed bytes and decodes them on the first read of its samples (from any thread): a player without
// a sound device only needs the clip's length, and the 30 s background music would otherwise hold up
// start-up. A clip of the resource cache decodes on a worker from the moment it is loaded (DecodeOnWorker):
// it is Loading until the hand-over in a later frame, then Ready, or Failed when the stream holds no sound.
#include "engine/scene/Resources.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace globe {

class AudioClip : public Resource {
public:
    static constexpr const char* Kind = "AudioClip";
    enum class Format { Int16, Float32 };

    // Decodes a whole WAV, Ogg Vorbis or Ogg Opus file, recognised by its content, not by the name. Null
    // (with one log line naming `nameHint`) for bytes that are none of these, are truncated before the
    // first sample, or have no channels or no rate. The clip's path is `nameHint` until the resource
    // cache sets its own.
    static std::shared_ptr<AudioClip> FromBytes(std::span<const std::uint8_t> bytes,
                                                std::string_view nameHint);
    static std::shared_ptr<AudioClip> FromBytes(std::string_view bytes, std::string_view nameHint);

    // Clips from samples already in memory (generated tones, tests). A trailing partial frame is dropped;
    // channels or frequency below 1 give null.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<std::int16_t> interleaved, int channels,
                                                  int frequency, std::string_view name);
    static std::shared_ptr<AudioClip> FromSamples(std::vector<float> interleaved, int channels, int frequency,
                                                  std::string_view name);

    Format SampleFormat() const { return format; }
    int Channels() const { return channels; }
    // Samples per second of one channel.
    int Frequency() const { return frequency; }
    // Sample frames (one sample of every channel).
    long Samples() const { return frames; }
    // Seconds of sound.
    float Length() const {
        return frequency > 0 ? static_cast<float>(static_cast<double>(frames) / frequency) : 0;
    }

    // The interleaved samples of the clip's format; the other one is empty.
    std::span<const std::int16_t> Int16Samples() const {
        Decode();
        return int16;
    }
    std::span<const float> FloatSamples() const {
        Decode();
        return float32;
    }
    // False until a deferred clip's samples have been read once.
    bool Decoded() const { return decoded.load(); }

    ResourceState State() const override { return state; }
    // Decodes a deferred clip on a worker; it is Loading until the main thread takes the result in a later
    // frame. Nothing for a clip already decoded.
    static void DecodeOnWorker(const std::shared_ptr<AudioClip>& clip);
    // Runs `fn` on the main thread once the clip is no longer Loading: at once when it is not.
    void WhenLoaded(std::function<void()> fn);

private:
    void Decode() const;
    void Settle();
    ResourceState state = ResourceState::Ready;
    mutable bool noSound = false;
    std::vector<std::function<void()>> whenLoaded;
    // The Ogg bytes of a clip not decoded yet; emptied by Decode.
    mutable std::vector<std::uint8_t> encoded;
    mutable std::once_flag decodeOnce;
    mutable std::atomic<bool> decoded{true};
    Format format = Format::Int16;
    int channels = 0;
    int frequency = 0;
    long frames = 0;
    mutable std::vector<std::int16_t> int16;
    mutable std::vector<float> float32;
};

// Registers the "AudioClip" resource kind (".ogg", then ".wav").
void RegisterAudioKinds();

}  // namespace globe
