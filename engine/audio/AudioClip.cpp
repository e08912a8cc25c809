/*
 * Creates sound clips from file bytes or raw samples and manages their delayed decoding. An Ogg
 * stream whose shape can be read yields a clip with known length and compressed bytes; Decode
 * later turns those into samples, once, on whichever thread asks first. DecodeOnWorker moves that
 * work off the calling thread and posts Settle, which fixes the final state and runs the callbacks
 * WhenLoaded collected.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/OggReader.h"
#include "engine/audio/OpusReader.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"


namespace globe {

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const std::uint8_t> bytes,
                                                std::string_view nameHint) {
    const bool opus = LooksLikeOpus(bytes);
    // Only the shape is read here, so a damaged stream may still give a clip and fail later in
    // Decode. If the shape can't be read, the full decoders below get their try and supply the
    // error text.
    if (OggShape shape;
        LooksLikeOgg(bytes) && (opus ? ReadOpusShape(bytes, shape) : ReadOggShape(bytes, shape))) {
        auto clip = std::make_shared<AudioClip>();
        clip->format = Format::Int16;
        clip->channels = shape.channels;
        clip->frequency = shape.frequency;
        clip->frames = shape.frames;
        clip->encoded.assign(bytes.begin(), bytes.end());
        // The flag starts out true, so a deferred clip must clear it or DecodeOnWorker would pass
        // it over.
        clip->decoded = false;
        clip->SetPath(std::string(nameHint));
        return clip;
    }
    PcmData pcm;
    std::string error;
    bool ok = false;
    if (LooksLikeWav(bytes))
        ok = ReadWav(bytes, pcm, error);
    else if (opus)
        ok = ReadOpus(bytes, pcm, error);
    else if (LooksLikeOgg(bytes))
        ok = ReadOgg(bytes, pcm, error);
    else
        error = bytes.empty() ? "no bytes" : "neither WAV nor Ogg Vorbis or Ogg Opus";
    if (!ok) {
        Log::Warning("audio clip {} cannot be decoded: {}", nameHint, error);
        return nullptr;
    }
    return pcm.isFloat ? FromSamples(std::move(pcm.float32), pcm.channels, pcm.frequency, nameHint)
                       : FromSamples(std::move(pcm.int16), pcm.channels, pcm.frequency, nameHint);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string_view bytes, std::string_view nameHint) {
    return FromBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), nameHint);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<std::int16_t> interleaved, int channels,
                                                  int frequency, std::string_view name) {
    if (channels < 1 || frequency < 1) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->format = Format::Int16;
    clip->channels = channels;
    clip->frequency = frequency;
    // Integer division drops the partial frame: 7 samples in 2 channels make 3 frames, and the
    // resize cuts the data to 6 samples.
    clip->frames = static_cast<long>(interleaved.size() / static_cast<size_t>(channels));
    interleaved.resize(static_cast<size_t>(clip->frames) * static_cast<size_t>(channels));
    clip->int16 = std::move(interleaved);
    clip->SetPath(std::string(name));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> interleaved, int channels, int frequency,
                                                  std::string_view name) {
    if (channels < 1 || frequency < 1) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->format = Format::Float32;
    clip->channels = channels;
    clip->frequency = frequency;
    clip->frames = static_cast<long>(interleaved.size() / static_cast<size_t>(channels));
    interleaved.resize(static_cast<size_t>(clip->frames) * static_cast<size_t>(channels));
    clip->float32 = std::move(interleaved);
    clip->SetPath(std::string(name));
    return clip;
}

void AudioClip::Decode() const {
    // Threads that arrive during a decode wait here until it finishes, so the samples are complete
    // for each caller that returns.
    std::call_once(decodeOnce, [this] {
        // Clips from FromSamples have their samples already and end here.
        if (encoded.empty()) return;
        PcmData pcm;
        std::string error;
        if (!(LooksLikeOpus(encoded) ? ReadOpus(encoded, pcm, error) : ReadOgg(encoded, pcm, error))) {
            Log::Warning("audio clip {} cannot be decoded: {}", Path(), error);
            // No early return: the resize below still gives the clip its announced number of
            // samples, padded with silence, so Length and Samples stay true. Settle turns this
            // flag into Failed.
            noSound = true;
            Resources::WarnDamaged(Kind, Path());
        }
        // The length read from the last page holds: a hole in the middle leaves silence, not a shorter clip.
        pcm.int16.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
        int16 = std::move(pcm.int16);
        encoded.clear();
        // clear alone would keep the capacity, holding the compressed bytes' memory beside the
        // decoded samples.
        encoded.shrink_to_fit();
        decoded = true;
    });
}

void AudioClip::DecodeOnWorker(const std::shared_ptr<AudioClip>& clip) {
    // Null is accepted because the resource reader passes on the result of FromBytes unchecked.
    // The Loading test keeps a second call from queuing another job.
    if (!clip || clip->Decoded() || clip->state == ResourceState::Loading) return;
    clip->state = ResourceState::Loading;
    // Captured once, since the frame count may have moved on by the time the worker runs;
    // BeginWork, Post and EndWork must all name the same frame.
    const long frame = Time::FrameCount();
    MainThread::BeginWork(frame);
    // The captured shared pointer keeps the clip alive until Settle has run, even if all other
    // owners let go. The worker never writes `state`, which isn't atomic; it leaves that to the
    // posted call.
    MainThread::RunOnWorker([clip, frame] {
        clip->Decode();
        MainThread::Post(frame, [clip] { clip->Settle(); });
        MainThread::EndWork(frame);
    });
}

void AudioClip::Settle() {
    // Set before the callbacks run, so they see the final state and a WhenLoaded call made inside
    // one runs at once.
    state = noSound ? ResourceState::Failed : ResourceState::Ready;
    // Moved to a local list so callbacks can't alter what is being walked, and whatever they
    // captured is released on return.
    std::vector<std::function<void()>> waiting = std::move(whenLoaded);
    whenLoaded.clear();
    for (auto& fn : waiting) fn();
}

// For a Failed clip `fn` runs too, so it has to check State() itself.
void AudioClip::WhenLoaded(std::function<void()> fn) {
    if (state == ResourceState::Loading)
        whenLoaded.push_back(std::move(fn));
    else
        fn();
}

void RegisterAudioKinds() {
    Resources::RegisterKind(
        {AudioClip::Kind,
         {".ogg", ".wav"},
         [](std::vector<std::uint8_t> bytes, const std::filesystem::path&,
            std::string_view path) -> std::shared_ptr<Resource> {
             auto clip = AudioClip::FromBytes(std::span<const std::uint8_t>(bytes), path);
             // Returns without waiting, so an Ogg clip is handed out while still Loading; a WAV
             // clip is already decoded and stays Ready.
             AudioClip::DecodeOnWorker(clip);
             return clip;
         }});
}

}  // namespace globe
