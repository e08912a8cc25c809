/*
 * Renders a synthetic globe scene as a finite camera feed. Open builds the scene from the picture,
 * and Read hands out its frames by number until the configured count is reached. Until a scene
 * exists Read fails, the size is 0 and the intrinsics are a fixed fallback.
 */
#include "ar/internal/GlobeSource.h"

#include "ar/internal/ImageConvert.h"

#include <opencv2/imgcodecs.hpp>

namespace globe::ar {

GlobeSource::GlobeSource(std::string path, unsigned seed_) : picturePath(std::move(path)), seed(seed_) {}

bool GlobeSource::Open() {
    Image picture;
    if (!picturePath.empty()) {
        picture = FromMat(cv::imread(picturePath, cv::IMREAD_COLOR));
        if (picture.Empty()) return false;
    }
    GlobeSceneOptions options;
    options.scenario = GlobeScenario::SteadySpin;
    options.seed = seed;
    // At the reported 30 frames per second this is 20 seconds.
    options.frameCount = 600;
    scene = std::make_unique<GlobeScene>(picture, options);
    // Opening again replays the scene from its first frame.
    next = 0;
    return true;
}

bool GlobeSource::Read(Image& frame) {
    if (!scene || next >= scene->Options().frameCount) return false;
    frame = scene->Render(next++);
    return true;
}

int GlobeSource::Width() const {
    return scene ? scene->Options().width : 0;
}
int GlobeSource::Height() const {
    return scene ? scene->Options().height : 0;
}

CameraIntrinsics GlobeSource::IntrinsicsGuess() const {
    return scene ? scene->Intrinsics() : CameraIntrinsics::FromFieldOfView(640, 480, 60);
}

std::string GlobeSource::Description() const {
    return "spinning globe of " + (picturePath.empty() ? std::string("a drawn map") : picturePath);
}

}  // namespace globe::ar
