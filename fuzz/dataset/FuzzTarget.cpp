// The tracker's dataset XML with its target pictures, read from a folder as the app reads it.
#include "ar/Dataset.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "globe-fuzz-dataset";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "Fuzz.xml";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string error;
    globe::ar::DatasetLoadOptions options;
    options.useCache = false;
    (void)globe::ar::Dataset::Load(file.string(), &error, options);
    return 0;
}
