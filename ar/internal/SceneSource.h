#pragma once
// A rendered feed: frames of a scene (DemoScene, GlobeScene) delivered as a camera would, one cycle of it.
// The scene is drawn when the source opens, from the picture file (or the scene's own drawing when the
// path is empty) and the options given.
#include "ar/CameraSource.h"
#include "ar/internal/ImageConvert.h"

#include "ar/internal/PictureFile.h"

#include <memory>
#include <string>
#include <utility>

namespace globe::ar {

template <class Scene, class SceneOptions>
class SceneSource final : public CameraSource {
public:
    // `what` opens the description ("demo of "), `drawn` names the scene's own picture.
    SceneSource(std::string picturePath, SceneOptions options, std::string what, std::string drawn)
        : picturePath(std::move(picturePath)), options(std::move(options)), what(std::move(what)),
          drawn(std::move(drawn)) {}

    bool Open() override {
        Image picture;
        if (!picturePath.empty()) {
            picture = FromMat(ReadPicture(picturePath, false));
            if (picture.Empty()) return false;
        }
        scene = std::make_unique<Scene>(picture, options);
        next = 0;
        return true;
    }
    bool Read(Image& frame) override {
        if (!scene || next >= scene->Options().frameCount) return false;
        frame = scene->Render(next++);
        return true;
    }
    int Width() const override { return scene ? scene->Options().width : 0; }
    int Height() const override { return scene ? scene->Options().height : 0; }
    CameraIntrinsics IntrinsicsGuess() const override {
        return scene ? scene->Intrinsics() : CameraIntrinsics::FromFieldOfView(640, 480, 60);
    }
    double FrameRate() const override { return 30; }
    bool IsLive() const override { return false; }
    std::string Description() const override { return what + (picturePath.empty() ? drawn : picturePath); }

private:
    std::string picturePath;
    SceneOptions options;
    std::string what, drawn;
    std::unique_ptr<Scene> scene;
    int next = 0;
};

}  // namespace globe::ar
