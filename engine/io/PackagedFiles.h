#pragma once
// Reading files of the content pack's packaged-assets folder (Application::StreamingAssetsPath()) by their
// packaged name, a relative path with '/' separators ("Text_Language.csv", "Texture_Language/a_CN.png").
//
// A name that would leave the folder (a ".." segment, an absolute path, a backslash) reads like a missing
// or unreadable file: as none, never as an exception. With no running engine every name reads as none.
#include "engine/core/Task.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace globe {

class Texture;

// A packaged picture decoded off the main thread: no texture when the file is missing (`found` false) or
// there but not decodable (`found` true; the decoder logged why).
struct PackagedPicture {
    std::shared_ptr<Texture> texture;
    bool found = false;
};

class PackagedFiles {
public:
    using Bytes = std::vector<uint8_t>;

    PackagedFiles() = delete;

    // Reads the whole file on a worker; the task completes on the main thread in a later frame than the
    // call, also when the name is refused, so callers see one timing for every outcome.
    static Task<std::optional<Bytes>> Read(std::string_view name);
    // Reads and decodes a PNG or JPEG file on a worker (a large picture costs the main thread several
    // milliseconds to decode); completes on the main thread in a later frame, as Read does.
    static Task<PackagedPicture> ReadPicture(std::string_view name);
    // The same read, blocking the calling thread until it is done.
    static std::optional<Bytes> ReadNow(std::string_view name);
    // The file a packaged name stands for, or empty when the name is refused or no engine runs.
    static std::filesystem::path PathOf(std::string_view name);
    // Reads any file whole (ReadFileBytes); none when it is missing, a folder or cannot be read.
    static std::optional<Bytes> ReadWholeFile(const std::filesystem::path& file);
};

}  // namespace globe
