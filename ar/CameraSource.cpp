/*
 * Chooses a frame source from a spec string, prepares the video module ahead of use and probes for
 * a working camera. CreateCameraSource tries the prefixes first and the file system last, and
 * returns a source that the caller still has to open. PrepareCameraSources repeats the tests that
 * lead to a VideoCaptureSource, so the two must change together. In a browser build the page's
 * camera replaces the numbered devices and no module is loaded.
 */
#include "ar/CameraSource.h"

#include "ar/DemoScene.h"
#include "ar/GlobeScene.h"
#include "ar/internal/BrowserCameraSource.h"
#include "ar/internal/FrameFolderSource.h"
#include "ar/internal/SceneSource.h"
#include "ar/internal/VideoCaptureSource.h"

#include <algorithm>
#include <filesystem>

namespace globe::ar {

// Before opening, the size is 0, so 640 by 480 stands in and the model is still usable; ask again
// once open for the real size.
CameraIntrinsics CameraSource::IntrinsicsGuess() const {
    return CameraIntrinsics::FromFieldOfView(Width() > 0 ? Width() : 640, Height() > 0 ? Height() : 480, 60);
}

// This base version refuses every mode on a live source; one with focus controls has to override
// it. Other sources accept the three named modes and refuse an enum value outside them.
bool CameraSource::SetFocusMode(FocusMode mode) {
    return !IsLive() && (mode == FocusMode::NORMAL || mode == FocusMode::TRIGGER_AUTO ||
                         mode == FocusMode::CONTINUOUS_AUTO);
}

std::unique_ptr<CameraSource> CreateCameraSource(const std::string& spec, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<CameraSource> {
        if (error) *error = why;
        return nullptr;
    };
    if (spec.empty()) return fail("an empty camera source");
    // rfind with position 0 looks only at the start of the string, so this is a prefix test;
    // substr(5) then leaves the device path.
    if (spec.rfind("v4l2:", 0) == 0) return std::make_unique<VideoCaptureSource>(spec.substr(5), true);
    if (spec.rfind("camera:", 0) == 0) {
        const std::string index = spec.substr(7);
        if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos)
            return fail("camera: needs a device number, as in camera:0");
#ifdef __EMSCRIPTEN__
        // A page has one camera, the one the browser granted it.
        return std::make_unique<BrowserCameraSource>();
#endif
        return std::make_unique<VideoCaptureSource>(index, true);
    }
    const bool globe = spec.rfind("globe:", 0) == 0;
    if (globe || spec.rfind("demo:", 0) == 0) {
        std::string picture = spec.substr(globe ? 6 : 5);
        unsigned seed = 1;
        // The last "@" counts, and only with nothing but digits after it, so a picture path may
        // contain one. "demo:a@b@7" gives picture "a@b" and seed 7, while "demo:a@b" keeps "a@b"
        // whole with seed 1.
        const std::size_t at = picture.rfind('@');
        if (at != std::string::npos && at + 1 < picture.size() &&
            picture.find_first_not_of("0123456789", at + 1) == std::string::npos) {
            seed = static_cast<unsigned>(std::stoul(picture.substr(at + 1)));
            picture.resize(at);
        }
        if (globe) {
            GlobeSceneOptions options;
            options.scenario = GlobeScenario::SteadySpin;
            options.seed = seed;
            options.frameCount = 600;
            return std::make_unique<SceneSource<GlobeScene, GlobeSceneOptions>>(
                picture, options, "spinning globe of ", "a drawn map");
        }
        DemoSceneOptions options;
        options.seed = seed;
        options.frameCount = 600;
        return std::make_unique<SceneSource<DemoScene, DemoSceneOptions>>(picture, options, "demo of ",
                                                                          "the sample target");
    }
    // With an error code these tests return false instead of throwing for a path that cannot be
    // examined, so it ends in the failure below.
    std::error_code ec;
    if (std::filesystem::is_directory(spec, ec)) return std::make_unique<FrameFolderSource>(spec);
    if (std::filesystem::is_regular_file(spec, ec)) return std::make_unique<VideoCaptureSource>(spec, false);
    return fail("no such camera source: " + spec);
}

std::thread PrepareCameraSources(const std::vector<std::string>& specs) {
#ifdef __EMSCRIPTEN__
    (void)specs;
    return {};  // a page's camera is the browser's
#else
    // True for the specs that become a VideoCaptureSource; folders and the drawn feeds do not need
    // the module.
    const bool video = std::any_of(specs.begin(), specs.end(), [](const std::string& spec) {
        std::error_code ec;
        return spec.rfind("v4l2:", 0) == 0 || spec.rfind("camera:", 0) == 0 ||
               std::filesystem::is_regular_file(spec, ec);
    });
    if (!video) return {};
    return std::thread([] { LoadVideoModule(); });
#endif
}

bool CameraAvailable() {
#ifdef __EMSCRIPTEN__
    return BrowserCameraSource::Available();
#endif
    std::error_code ec;
    // If "/dev" cannot be listed, the error code makes this an end iterator: the loop is skipped
    // and the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("video", 0) != 0) continue;
        VideoCaptureSource source(entry.path().string(), true);
        // A device node alone proves little, so each is really opened until one succeeds; `source`
        // is destroyed at the end of its pass, before the next is tried.
        if (source.Open()) return true;
    }
    return false;
}

}  // namespace globe::ar
