/*
 * Plays voices on a real device, one OpenAL source per slot, and lets OpenAL keep their positions.
 * Start gets a 16-bit buffer from BufferFor, which shares one among voices of the same clip, then
 * sets up the slot's source and plays it. No callback tells when a sound is over: Find, ListVoices
 * and Start ask the source's state and free ended voices as they meet them. Freed slots keep their
 * source and generation for the next voice.
 */
#include "engine/audio/OpenAlOutput.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace globe {

namespace {

// A sound server's socket or an ALSA playback device; without either, OpenAL's back ends only fill the
// log with their failures.
bool AnyAudioDevice() {
#ifdef __EMSCRIPTEN__
    // The browser's Web Audio is always there (suspended until the user's first gesture, which the page
    // resumes it on).
    return true;
#endif
    // With an error_code these filesystem calls report failure instead of throwing; a missing
    // /dev/snd just gives an empty loop.
    std::error_code ec;
    if (const char* rt = std::getenv("XDG_RUNTIME_DIR"); rt && *rt)
        for (const char* sock : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(std::filesystem::path(rt) / sock, ec)) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    for (const auto& e : std::filesystem::directory_iterator("/dev/snd", ec)) {
        std::string n = e.path().filename().string();
        // ALSA names playback devices with a final p, as in pcmC0D0p, and capture devices with a
        // c.
        if (n.rfind("pcm", 0) == 0 && n.back() == 'p') return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open() {
    if (!AnyAudioDevice()) {
        Log::Info("no audio device; sound stays silent");
        return nullptr;
    }
    // The last 0 keeps a level the user has already set.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) {
        Log::Info("no audio device; sound stays silent");
        return nullptr;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        Log::Info("the audio device does not start; sound stays silent");
        return nullptr;
    }
    auto out = std::unique_ptr<OpenAlOutput>(new OpenAlOutput());
    out->device = dev;
    out->context = ctx;
    const ALCchar* name = alcGetString(dev, ALC_DEVICE_SPECIFIER);
    Log::Info("audio device: {}", name ? name : "default");
    return out;
}

// The order matters: sources go before buffers, because OpenAL refuses to delete a buffer still
// attached to a source, and the context goes after both, because deleting them needs it current.
OpenAlOutput::~OpenAlOutput() {
    StopAll();
    for (Voice& v : voices)
        if (v.source) alDeleteSources(1, &v.source);
    for (auto& [k, b] : buffers) alDeleteBuffers(1, &b.id);
    buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context));
    alcCloseDevice(static_cast<ALCdevice*>(device));
}

unsigned OpenAlOutput::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    Buffer& b = buffers[clip.get()];
    // The key is a raw address, which a new clip may reuse after the old one is gone. The weak
    // pointer tells them apart, and a stale buffer is replaced.
    if (b.id && b.clip.lock() == clip) return b.id;
    if (b.id) alDeleteBuffers(1, &b.id);
    b.clip = clip;
    alGenBuffers(1, &b.id);
    int channels = clip->Channels();
    // OpenAL's base formats are mono and stereo, so only the first two channels of a wider clip
    // are kept.
    int outChannels = std::min(channels, 2);
    std::vector<std::int16_t> pcm(static_cast<size_t>(clip->Samples()) * static_cast<size_t>(outChannels));
    auto f = clip->FloatSamples();
    auto s = clip->Int16Samples();
    for (size_t frame = 0; frame < static_cast<size_t>(clip->Samples()); ++frame)
        for (int c = 0; c < outChannels; ++c) {
            // Reads step by the clip's channel count and writes by the kept one: with 6 channels,
            // channel 1 of frame 10 goes from index 61 to 21.
            size_t at = frame * static_cast<size_t>(channels) + static_cast<size_t>(c);
            size_t to = frame * static_cast<size_t>(outChannels) + static_cast<size_t>(c);
            if (clip->SampleFormat() == AudioClip::Format::Int16)
                pcm[to] = at < s.size() ? s[at] : 0;
            else
                pcm[to] = at < f.size()
                              ? static_cast<std::int16_t>(std::lround(std::clamp(f[at], -1.0f, 1.0f) * 32767))
                              : 0;
        }
    alBufferData(b.id, outChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * 2), clip->Frequency());
    return b.id;
}

// While a clip has an owner its buffer stays, even in silence, so playing it again needs no new
// conversion.
void OpenAlOutput::DropUnusedBuffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
        bool playing = std::any_of(voices.begin(), voices.end(),
                                   [&](const Voice& v) { return v.clip.get() == it->first; });
        if (!playing && it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers.erase(it);
        } else {
            ++it;
        }
    }
}

VoiceId OpenAlOutput::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip || clip->Samples() <= 0 || clip->Channels() < 1) return {};
    size_t slot = voices.size();
    // Goes through all slots even after a free one is found, so that ended voices give up their
    // clips.
    for (size_t i = 0; i < voices.size(); ++i) {
        if (voices[i].clip && Ended(voices[i])) Free(voices[i]);
        if (!voices[i].clip && slot == voices.size()) slot = i;
    }
    if (slot == voices.size()) voices.push_back({});
    Voice& v = voices[slot];
    if (!v.source) {
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) {
            // The slot stays with no source and no clip, so a later Start can try it again.
            v.source = 0;
            Log::Warning("no audio source left for {}", clip->Path());
            return {};
        }
    }
    ALuint buffer = BufferFor(clip);
    v.clip = std::move(clip);
    v.generation = v.generation + 1 ? v.generation + 1 : 1;
    v.order = ++started;
    v.gain = std::max(0.0f, settings.gain);
    v.loop = settings.loop;
    v.paused = false;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(v.source, AL_GAIN, v.gain);
    alSourcei(v.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    // Relative, with the position left at its default, places the sound at the listener, so no
    // distance or direction changes it.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    double startAt = settings.startAt >= 0 && settings.startAt < v.clip->Length() ? settings.startAt : 0;
    alSourcef(v.source, AL_SEC_OFFSET, static_cast<float>(startAt));
    alSourcePlay(v.source);
    DropUnusedBuffers();
    return {static_cast<std::uint32_t>(slot), v.generation};
}

OpenAlOutput::Voice* OpenAlOutput::Find(VoiceId id) {
    if (!id || id.slot >= voices.size()) return nullptr;
    Voice& v = voices[id.slot];
    if (!v.clip || v.generation != id.generation) return nullptr;
    if (Ended(v)) {
        Free(v);
        return nullptr;
    }
    return &v;
}

// A paused source is in neither state, so a paused voice stays alive.
bool OpenAlOutput::Ended(Voice& v) {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED || state == AL_INITIAL;
}

void OpenAlOutput::Free(Voice& v) {
    // OpenAL doesn't let a playing source change its buffer, so it stops first. Detaching lets the
    // buffer be deleted later.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    v.clip.reset();
}

void OpenAlOutput::Stop(VoiceId id) {
    if (Voice* v = Find(id)) Free(*v);
}

void OpenAlOutput::SetPaused(VoiceId id, bool paused) {
    Voice* v = Find(id);
    // The early return matters: alSourcePlay on a source already playing would start it again from
    // the beginning.
    if (!v || v->paused == paused) return;
    v->paused = paused;
    if (paused)
        alSourcePause(v->source);
    else
        alSourcePlay(v->source);
}

void OpenAlOutput::SetGain(VoiceId id, float gain) {
    if (Voice* v = Find(id)) {
        v->gain = std::max(0.0f, gain);
        alSourcef(v->source, AL_GAIN, v->gain);
    }
}

void OpenAlOutput::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) {
        v->loop = loop;
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlOutput::Seek(VoiceId id, double seconds) {
    if (Voice* v = Find(id)) {
        double len = v->clip->Length();
        // Stays 0.1 ms short of the end, since OpenAL rejects an offset past the clip: seeking a 3
        // s clip to 10 goes to 2.9999.
        alSourcef(v->source, AL_SEC_OFFSET,
                  static_cast<float>(std::clamp(seconds, 0.0, std::max(0.0, len - 1e-4))));
    }
}

VoiceState OpenAlOutput::State(VoiceId id) {
    Voice* v = Find(id);
    if (!v) return {};
    ALfloat pos = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &pos);
    return {true, v->paused, pos};
}

void OpenAlOutput::ListVoices(std::vector<VoiceInfo>& out) {
    out.clear();
    for (size_t i = 0; i < voices.size(); ++i) {
        Voice& v = voices[i];
        if (!v.clip) continue;
        if (Ended(v)) {
            Free(v);
            continue;
        }
        ALfloat pos = 0;
        alGetSourcef(v.source, AL_SEC_OFFSET, &pos);
        out.push_back(
            {{static_cast<std::uint32_t>(i), v.generation}, v.clip->Path(), pos, v.gain, v.loop, v.paused});
    }
    std::sort(out.begin(), out.end(), [&](const VoiceInfo& a, const VoiceInfo& b) {
        return voices[a.id.slot].order < voices[b.id.slot].order;
    });
}

// Buffers stay until a later Start drops those whose clips are gone.
void OpenAlOutput::StopAll() {
    // Slots stay, with their generations, so that the ids of the stopped voices stay stale.
    for (Voice& v : voices)
        if (v.clip) Free(v);
}

}  // namespace globe
