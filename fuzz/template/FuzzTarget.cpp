// Templates and scenes: JSON with field binding, built under a headless engine as the content checker
// builds them (every component class of the engine registered, no component awakened).
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "globe-fuzz-template";
    static globe::Runtime* runtime = [] {
        std::filesystem::create_directories(folder / "content" / "resources");
        globe::EngineOptions options;
        options.contentDir = folder / "content";
        options.dataDir = folder / "data";
        options.deterministicIo = true;
        return new globe::Runtime(options, std::make_unique<globe::HeadlessBackend>());
    }();
    (void)runtime;
    std::string error;
    auto t = globe::Template::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz", &error);
    if (t) {
        (void)t->Problems(false);
        (void)t->Problems(true);
    }
    return 0;
}
