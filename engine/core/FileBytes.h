#pragma once
// The one reader of whole files: every resource kind, packaged-file read and scene list goes through it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace globe {

// The whole file; none when it is missing, a folder, or cannot be read to its end. Any thread.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file);

}  // namespace globe
