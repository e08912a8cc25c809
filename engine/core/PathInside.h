#pragma once
// Names of packaged files are read only inside their folder.
#include <filesystem>
#include <string_view>

namespace globe {

// `root / name`, or empty when the name would leave `root`: the one rule of ar/FileInside.h ("..",
// absolute names, backslashes and symbolic links out of it).
std::filesystem::path ResolveInside(const std::filesystem::path& root, std::string_view name);

}  // namespace globe
