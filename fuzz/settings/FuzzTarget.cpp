// The stored settings file, as found on disk at start: read, used, and written back.
#include "engine/io/PrefsStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "globe-fuzz-settings";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "settings.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    globe::PrefsStore store(file);
    store.Load();
    for (const auto& key : store.Keys()) (void)store.GetString(key);
    store.SetInt("fuzz", 1);
    store.Save();
    globe::PrefsStore again(file);
    if (!again.Load() || again.GetInt("fuzz") != 1) __builtin_trap();  // what was saved reads back
    return 0;
}
