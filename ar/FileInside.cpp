/*
 * Joins a relative name to a folder and returns the path only when both the name as spelled and
 * the path with its links resolved stay under that folder; an empty path means refusal.
 */
#include "ar/FileInside.h"

#include <string>
#include <system_error>

namespace globe {

std::filesystem::path FileInside(const std::filesystem::path& folder, std::string_view name) {
    if (folder.empty() || name.empty() || name.find('\\') != std::string_view::npos) return {};
    const std::filesystem::path relative{std::string(name)};
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return {};
    for (const auto& part : relative)
        if (part == "..") return {};
    const std::filesystem::path file = folder / relative;
    // Links are resolved against the real folder, which may itself be reached through a link.
    std::error_code ec;
    const std::filesystem::path realFolder = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return {};
    const std::filesystem::path realFile = std::filesystem::weakly_canonical(file, ec);
    if (ec) return {};
    // Compares whole path components, so data2 does not pass as lying inside data, as a plain
    // string prefix test would allow.
    const auto rel = realFile.lexically_relative(realFolder);
    if (rel.empty() || *rel.begin() == "..") return {};
    return file;
}

}  // namespace globe
