/*
 * Keeps one replaceable output, created on first use, and a separate flag for unheard playback.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioOutput.h"

namespace globe {
namespace {

std::unique_ptr<AudioOutput>& Installed() {
    static std::unique_ptr<AudioOutput> output;
    return output;
}

bool silent = false;

}  // namespace

AudioOutput& Audio::Output() {
    auto& output = Installed();
    if (!output) output = std::make_unique<NullAudioOutput>();
    return *output;
}

void Audio::SetOutput(std::unique_ptr<AudioOutput> output) {
    // Destroys the previous output, so a reference from Output() must not be kept across this
    // call.
    Installed() = std::move(output);
}

bool Audio::Silent() { return silent; }

void Audio::SetSilent(bool s) { silent = s; }

}  // namespace globe
