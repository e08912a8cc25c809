#pragma once
// Names of packaged files are read only inside their folder.
#include <filesystem>
#include <string_view>

namespace globe {

// A safe relative path below `root` for `name`, or empty when the name would leave it (`..`, an absolute
// path, a drive or a backslash).
std::filesystem::path ResolveInside(const std::filesystem::path& root, std::string_view name);

}  // namespace globe
