/*
 * Plays a rendered scene as a finite recording. Open loads the picture, builds the scene and
 * rewinds to frame 0, so it must come before Read and also serves to start over.
 */
#include "ar/internal/DemoSource.h"

#include "ar/internal/ImageConvert.h"

#include <opencv2/imgcodecs.hpp>

namespace globe::ar {

DemoSource::DemoSource(std::string path, unsigned seed_) : picturePath(std::move(path)), seed(seed_) {}

bool DemoSource::Open() {
    Image picture;
    if (!picturePath.empty()) {
        picture = FromMat(cv::imread(picturePath, cv::IMREAD_COLOR));
        // An unreadable file fails here, rather than passing on an empty picture.
        if (picture.Empty()) return false;
    }
    DemoSceneOptions options;
    options.seed = seed;
    options.frameCount = 600;
    scene = std::make_unique<DemoScene>(picture, options);
    next = 0;
    return true;
}

bool DemoSource::Read(Image& frame) {
    // After 600 frames, 20 seconds at the stated rate, Read fails, and the runner's capture loop
    // answers by calling Open again.
    if (!scene || next >= scene->Options().frameCount) return false;
    frame = scene->Render(next++);
    return true;
}

int DemoSource::Width() const { return scene ? scene->Options().width : 0; }
int DemoSource::Height() const { return scene ? scene->Options().height : 0; }

CameraIntrinsics DemoSource::IntrinsicsGuess() const {
    return scene ? scene->Intrinsics() : CameraIntrinsics::FromFieldOfView(640, 480, 60);
}

std::string DemoSource::Description() const {
    return "demo of " + (picturePath.empty() ? std::string("the sample target") : picturePath);
}

}  // namespace globe::ar
