/*
 * Simulates playback by arithmetic: a voice's position grows by the elapsed clock time, and no
 * sound is made. Calls that read or change a single voice first run CatchUp, which feeds the time
 * since the last call to Advance, so they see voices as they stand now. Ended and stopped voices
 * give their slot to freeSlots; Start takes slots from there and raises the generation, so that
 * older ids no longer match in Find.
 */
#include "engine/audio/NullAudioOutput.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace globe {

NullAudioOutput::NullAudioOutput() : clockSeen(Time::UnscaledTime()) {
    // Enough for every player of a screen; more slots are added on demand, never per frame.
    voices.reserve(64);
    freeSlots.reserve(64);
}

// When the clock has gone back nothing advances, but clockSeen still follows it, so time counts on
// from the new reading.
void NullAudioOutput::CatchUp() {
    const double now = Time::UnscaledTime();
    if (now > clockSeen) Advance(now - clockSeen);
    clockSeen = now;
}

void NullAudioOutput::Advance(double seconds) {
    if (seconds <= 0) return;
    for (size_t slot = 0; slot < voices.size(); ++slot) {
        Voice& v = voices[slot];
        if (!v.clip || v.paused) continue;
        v.position += seconds;
        if (v.position < v.length) continue;
        if (v.loop && v.length > 0) {
            // A long gap may cover several rounds: in a 2 s clip at 1.5 s, 5 more seconds give
            // 6.5, which wraps to 0.5.
            v.position = std::fmod(v.position, v.length);
        } else {
            // A clip of zero length ends here even when looping, as it has nothing to wrap into.
            v.clip.reset();
            freeSlots.push_back(static_cast<std::uint32_t>(slot));
        }
    }
}

NullAudioOutput::Voice* NullAudioOutput::Find(VoiceId id) {
    if (!id || id.slot >= voices.size()) return nullptr;
    Voice& v = voices[id.slot];
    return v.clip && v.generation == id.generation ? &v : nullptr;
}

VoiceId NullAudioOutput::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip) return {};
    // Done before the new voice exists, or it would be charged time that passed before its start.
    CatchUp();
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(voices.size());
        voices.emplace_back();
    }
    Voice& v = voices[slot];
    v.length = clip->Length();
    v.clip = std::move(clip);
    // Skips 0 on overflow, since generation 0 means no voice.
    v.generation = v.generation + 1 == 0 ? 1 : v.generation + 1;
    v.startOrder = ++started;
    v.position = settings.startAt >= 0 && settings.startAt < v.length ? settings.startAt : 0;
    v.gain = std::max(0.0f, settings.gain);
    v.loop = settings.loop;
    v.paused = false;
    return {slot, v.generation};
}

void NullAudioOutput::Stop(VoiceId id) {
    // If the voice ended meanwhile, Advance frees it here and Find then returns null, so the slot
    // is not put on the free list twice.
    CatchUp();
    if (Voice* v = Find(id)) {
        v->clip.reset();
        freeSlots.push_back(id.slot);
    }
}

void NullAudioOutput::SetPaused(VoiceId id, bool paused) {
    CatchUp();
    if (Voice* v = Find(id)) v->paused = paused;
}

void NullAudioOutput::SetGain(VoiceId id, float gain) {
    CatchUp();
    if (Voice* v = Find(id)) v->gain = std::max(0.0f, gain);
}

void NullAudioOutput::SetLoop(VoiceId id, bool loop) {
    CatchUp();
    if (Voice* v = Find(id)) v->loop = loop;
}

void NullAudioOutput::Seek(VoiceId id, double seconds) {
    CatchUp();
    if (Voice* v = Find(id)) v->position = std::clamp(seconds, 0.0, std::max(0.0, v->length));
}

VoiceState NullAudioOutput::State(VoiceId id) {
    CatchUp();
    const Voice* v = Find(id);
    if (!v) return {};
    return {true, v->paused, v->position};
}

void NullAudioOutput::ListVoices(std::vector<VoiceInfo>& out) {
    CatchUp();
    out.clear();
    for (size_t slot = 0; slot < voices.size(); ++slot) {
        const Voice& v = voices[slot];
        if (!v.clip) continue;
        out.push_back({{static_cast<std::uint32_t>(slot), v.generation},
                       v.clip->Path(),
                       v.position,
                       v.gain,
                       v.loop,
                       v.paused});
    }
    // Slots are reused, so slot order isn't age: a new voice may take slot 0 while an older one
    // sits in slot 1.
    std::sort(out.begin(), out.end(), [this](const VoiceInfo& a, const VoiceInfo& b) {
        return voices[a.id.slot].startOrder < voices[b.id.slot].startOrder;
    });
}

void NullAudioOutput::StopAll() {
    for (size_t slot = 0; slot < voices.size(); ++slot) {
        if (!voices[slot].clip) continue;
        voices[slot].clip.reset();
        freeSlots.push_back(static_cast<std::uint32_t>(slot));
    }
}

}  // namespace globe
