#pragma once
// Which camera the real tracker reads: the program option `--camera SPEC` (a camera source spec of
// ar/CameraSource.h), else a V4L2 camera if one opens, else the demo feed of the content pack's printed
// globe target (assets/ARDatasets/Globe.jpg or .png), else the demo feed of the drawn sample target.
//
// The option is the program's configuration: it is set once from the command line, before any engine
// starts, and deliberately outlives engines, as the command line does.
#include <filesystem>
#include <string>
#include <vector>

namespace globe {

class TrackerSettings {
public:
    // An empty spec restores the default choice.
    static void SetCameraSpec(std::string spec) { cameraSpec() = std::move(spec); }
    static const std::string& CameraSpec() { return cameraSpec(); }

    // The specs to try, in order, for a content pack: the option alone when given, else the first
    // camera device and then the demo feed.
    static std::vector<std::string> CameraSources(const std::filesystem::path& contentDir);
    // The demo feed of the pack's globe target, or of the drawn target when the pack has none.
    static std::string DemoSource(const std::filesystem::path& contentDir);

private:
    static std::string& cameraSpec();
};

}  // namespace globe
