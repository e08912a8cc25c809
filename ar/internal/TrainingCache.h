#pragma once
// On-disk cache of a target's trained features, keyed by the picture's bytes and the training parameters.
// Files carry a checksum; a truncated or altered file reads as a miss and is rewritten.
#include "ar/internal/TrainedTarget.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace globe::ar {

namespace TrainingCache {

std::uint64_t Hash(std::string_view bytes, std::uint64_t seed = 0xcbf29ce484222325ull);

// A cache file is its 8-byte magic, its payload and the checksum of both. ReadSealed gives the payload of
// a whole file with that magic; WriteSealed writes one atomically (temporary file, then rename), making
// the folder. Both false on any failure.
bool ReadSealed(const std::string& path, const char (&magic)[8], std::string& payload);
bool WriteSealed(const std::string& path, const char (&magic)[8], std::string_view payload);

template <class T>
void Append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <class T>
bool Take(std::string_view& in, T& value) {
    if (in.size() < sizeof(T)) return false;
    std::memcpy(&value, in.data(), sizeof(T));
    in.remove_prefix(sizeof(T));
    return true;
}

// The cache file for a target in `folder`.
std::string FilePath(const std::string& folder, const std::string& targetName, std::uint64_t key);

// Fills target.descriptors and target.points from the file. False (target untouched) when the file is
// missing, damaged or made for another key.
bool Read(const std::string& path, std::uint64_t key, TrainedTarget& target);

// Writes atomically (temporary file, then rename). False when the folder cannot be made or written.
bool Write(const std::string& path, std::uint64_t key, const TrainedTarget& target);

}  // namespace TrainingCache
}  // namespace globe::ar
