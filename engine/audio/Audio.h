#pragma once
// The process's one audio output, which every audio player sends its voices to. Until a backend installs a
// device output it is a NullAudioOutput, so players always have somewhere to play.
#include "engine/audio/AudioOutput.h"

#include <memory>

namespace globe {

class Audio {
public:
    static AudioOutput& Output();
    // Installs the output of a backend (at its start, before anything plays). Voices of the previous
    // output end with it. Null goes back to the null output.
    static void SetOutput(std::unique_ptr<AudioOutput> output);
    // True when the backend found no audio device to play on: voices run their course unheard.
    static bool Silent();
    static void SetSilent(bool silent);
};

}  // namespace globe
