#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioOutput.h"

namespace globe {
namespace {

std::unique_ptr<AudioOutput>& Installed() {
    static std::unique_ptr<AudioOutput> output;
    return output;
}

}  // namespace

AudioOutput& Audio::Output() {
    auto& output = Installed();
    if (!output) output = std::make_unique<NullAudioOutput>();
    return *output;
}

void Audio::SetOutput(std::unique_ptr<AudioOutput> output) {
    Installed() = std::move(output);
}

}  // namespace globe
