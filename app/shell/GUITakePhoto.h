#pragma once
// The photo panel ("GUITakePhoto_" + language code): captures the screen, pops the photo up in a small
// frame, saves it, and tells the result in a toast (translation 11 saved, 12 failed).
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <functional>
#include <memory>
#include <string>

namespace globe::app {

class GUITakePhoto : public Component {
public:
    static inline Ref<GUITakePhoto> instance;
    Ref<Image> ImagePhoto;
    Ref<RectTransform> TransformSide;
    std::function<void()> ActionFinish;

    // Takes a photo unless one is being shown; `finish` runs once it is captured.
    static void Create(std::function<void()> finish);
    // Takes a photo without the canvas that holds `view` (no UI in the picture): the canvas is disabled
    // and enabled again once the photo is taken, or at once when no photo panel could be opened.
    // Nothing happens while a photo is being shown.
    static void CreateWithoutCanvasOf(Component& view);
    void AddInfo(std::function<void()> finish);
    void ShowPhoto(std::shared_ptr<Sprite> sprite);
    void SavePhotoState(const std::string& isTrue);

    static void Bind(ClassBinder<GUITakePhoto>& b);

protected:
    void OnDestroy() override;

private:
    FrameTask Animate();
};

// A developer button that saves a PNG screenshot ("ScreenCapture" + seconds since start + ".png").
class ScreenshotTest : public Component {
public:
    Ref<Button> mButton;
    static void Bind(ClassBinder<ScreenshotTest>& b);

protected:
    void Start() override;

private:
    FrameTask Capture();
};

}  // namespace globe::app
