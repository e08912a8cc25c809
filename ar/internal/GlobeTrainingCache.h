#pragma once
// On-disk cache of a globe target's trained features (descriptors, globe points and map places), keyed by
// the picture's bytes and the training's settings, like the image targets' cache. Files carry a checksum;
// a truncated or altered file reads as a miss and is rewritten.
#include "ar/internal/TrainedGlobe.h"

#include <cstdint>
#include <string>

namespace globe::ar::GlobeTrainingCache {

// Fills globe.descriptors, points and places from the file. False (globe untouched) when the file is
// missing, damaged or made for another key.
bool Read(const std::string& path, std::uint64_t key, TrainedGlobe& globe);

// Writes atomically (temporary file, then rename). False when the folder cannot be made or written.
bool Write(const std::string& path, std::uint64_t key, const TrainedGlobe& globe);

}  // namespace globe::ar::GlobeTrainingCache
