/*
 * Builds the ordered list of camera specs: a non-empty option stands alone, otherwise the first
 * camera is followed by the demo feed, whose picture is looked up on disk at each call.
 */
#include "engine/tracking/TrackerSettings.h"

namespace globe {

std::string& TrackerSettings::cameraSpec() {
    static std::string spec;
    return spec;
}

std::vector<std::string> TrackerSettings::CameraSources(const std::filesystem::path& contentDir) {
    if (!cameraSpec().empty()) return {cameraSpec()};
    return {"camera:0", DemoSource(contentDir)};
}

std::string TrackerSettings::DemoSource(const std::filesystem::path& contentDir) {
    std::error_code ec;
    for (const char* picture : {"Globe.jpg", "Globe.png"}) {
        const std::filesystem::path file = contentDir / "assets" / "ARDatasets" / picture;
        // The error code overload makes an unreadable path count as absent instead of throwing.
        if (std::filesystem::is_regular_file(file, ec)) return "demo:" + file.string();
    }
    return "demo:";
}

}  // namespace globe
