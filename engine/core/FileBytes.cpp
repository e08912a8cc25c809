#include "engine/core/FileBytes.h"

#include <cstdio>
#include <memory>
#include <system_error>

namespace globe {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file) {
    if (file.empty()) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) return std::nullopt;
    // The size is only a hint: the file may change while it is read, so read until the end.
    std::vector<std::uint8_t> bytes;
    auto size = std::filesystem::file_size(file, ec);
    if (!ec) bytes.reserve(static_cast<size_t>(size));
    std::uint8_t chunk[1 << 16];
    for (;;) {
        size_t got = std::fread(chunk, 1, sizeof chunk, f.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof chunk) break;
    }
    if (std::ferror(f.get())) return std::nullopt;
    return bytes;
}

}  // namespace globe
