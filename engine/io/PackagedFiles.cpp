/*
 * Turns packaged names into paths under the streaming assets folder and reads them, on a worker or
 * on the calling thread. Read and ReadPicture resolve the path before handing over the work, so
 * the worker touches only its own copies. A refused name becomes an empty path and takes the same
 * route as the rest.
 */
#include "engine/io/PackagedFiles.h"

#include "engine/backend/Application.h"
#include "engine/core/FileBytes.h"
#include "engine/core/MainThread.h"
#include "engine/core/PathInside.h"
#include "engine/render/Texture.h"

#include <span>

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

Task<PackagedPicture> PackagedFiles::ReadPicture(std::string_view name) {
    std::filesystem::path file = PathOf(name);
    // Not a coroutine, so that the work's captures never live in a coroutine frame.
    return RunInBackground<PackagedPicture>([file = std::move(file), name = std::string(name)]() -> PackagedPicture {
        std::optional<Bytes> bytes = ReadWholeFile(file);
        if (!bytes) return {};
        auto texture = std::make_shared<Texture>();
        texture->SetPath(name);
        // A null texture with `found` true tells an undecodable file from a missing one.
        if (!texture->LoadImage(std::span<const uint8_t>(*bytes))) return {nullptr, true};
        return {texture, true};
    });
}

std::optional<PackagedFiles::Bytes> PackagedFiles::ReadNow(std::string_view name) { return ReadWholeFile(PathOf(name)); }

}  // namespace globe
