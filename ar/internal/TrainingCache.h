#pragma once
// On-disk cache of a target's trained features, keyed by the picture's bytes and the training parameters.
// Files carry a checksum; a truncated or altered file reads as a miss and is rewritten.
#include "ar/internal/TrainedTarget.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace globe::ar {

namespace TrainingCache {

std::uint64_t Hash(std::string_view bytes, std::uint64_t seed = 0xcbf29ce484222325ull);

// The cache file for a target in `folder`.
std::string FilePath(const std::string& folder, const std::string& targetName, std::uint64_t key);

// Fills target.descriptors and target.points from the file. False (target untouched) when the file is
// missing, damaged or made for another key.
bool Read(const std::string& path, std::uint64_t key, TrainedTarget& target);

// Writes atomically (temporary file, then rename). False when the folder cannot be made or written.
bool Write(const std::string& path, std::uint64_t key, const TrainedTarget& target);

}  // namespace TrainingCache
}  // namespace globe::ar
