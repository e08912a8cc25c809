#include "engine/io/PackagedFiles.h"

#include "engine/backend/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/PathInside.h"

#include <cstdio>
#include <memory>
#include <system_error>

namespace globe {

std::filesystem::path PackagedFiles::PathOf(std::string_view name) {
    std::filesystem::path root = Application::StreamingAssetsPath();
    if (root.empty()) return {};
    return ResolveInside(root, name);
}

std::optional<PackagedFiles::Bytes> PackagedFiles::ReadWholeFile(const std::filesystem::path& file) {
    if (file.empty()) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) return std::nullopt;
    // The size is only a hint: the file may change while it is read, so read until the end.
    Bytes bytes;
    auto size = std::filesystem::file_size(file, ec);
    if (!ec) bytes.reserve(static_cast<size_t>(size));
    uint8_t chunk[1 << 16];
    for (;;) {
        size_t got = std::fread(chunk, 1, sizeof chunk, f.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof chunk) break;
    }
    if (std::ferror(f.get())) return std::nullopt;
    return bytes;
}

Task<std::optional<PackagedFiles::Bytes>> PackagedFiles::Read(std::string_view name) {
    // Resolved here, on the main thread, where the running engine's folders are read.
    std::filesystem::path file = PathOf(name);
    return RunInBackground<std::optional<Bytes>>([file = std::move(file)] { return ReadWholeFile(file); });
}

std::optional<PackagedFiles::Bytes> PackagedFiles::ReadNow(std::string_view name) { return ReadWholeFile(PathOf(name)); }

}  // namespace globe
