// The camera's frame-folder reader: the input is one frame file in a folder of its own, read as the
// tracker's capture thread reads it. The decoder is chosen by the file's first bytes, not its name.
#include "ar/CameraSource.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "globe-fuzz-frames";
    static const bool made = std::filesystem::create_directories(folder) || true;
    (void)made;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove(e.path(), ec);
    std::ofstream(folder / "frame_0001.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto source = globe::ar::CreateCameraSource(folder.string());
    if (!source || !source->Open()) return 0;
    globe::ar::Image frame;
    for (int i = 0; i < 2 && source->Read(frame); ++i) (void)frame.Empty();
    return 0;
}
