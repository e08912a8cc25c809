#include "engine/io/PackagedFiles.h"

#include "engine/backend/Application.h"
#include "engine/core/FileBytes.h"
#include "engine/core/MainThread.h"
#include "engine/core/PathInside.h"

namespace globe {

std::filesystem::path PackagedFiles::PathOf(std::string_view name) {
    std::filesystem::path root = Application::StreamingAssetsPath();
    if (root.empty()) return {};
    return ResolveInside(root, name);
}

std::optional<PackagedFiles::Bytes> PackagedFiles::ReadWholeFile(const std::filesystem::path& file) {
    return ReadFileBytes(file);
}

Task<std::optional<PackagedFiles::Bytes>> PackagedFiles::Read(std::string_view name) {
    // Resolved here, on the main thread, where the running engine's folders are read.
    std::filesystem::path file = PathOf(name);
    return RunInBackground<std::optional<Bytes>>([file = std::move(file)] { return ReadWholeFile(file); });
}

std::optional<PackagedFiles::Bytes> PackagedFiles::ReadNow(std::string_view name) { return ReadWholeFile(PathOf(name)); }

}  // namespace globe
