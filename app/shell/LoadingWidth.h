#pragma once
// The loading scene: its bar fills in one second whatever the real load does, then the target scene
// is read in the background and replaces it ("SceneEnter" when the target is not in the pack).
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace globe::app {

class LoadingWidth : public Component {
public:
    static inline std::string loadSence;
    std::shared_ptr<SceneLoadOperation> async;
    int progress = 0;
    Ref<Text> uiLabel;
    Ref<Image> myImage;
    float myTime = 0;

    // Opens scene `str` through the loading scene.
    static void Load(const std::string& str);

    static void Bind(ClassBinder<LoadingWidth>& b);

protected:
    void Start() override;
    void Update() override;

private:
    FrameTask ILoadScene();
};

class LoadingImageRocketControl : public Component {
public:
    Ref<Image> ImageProgress;
    Ref<RectTransform> myRectTransform;
    static void Bind(ClassBinder<LoadingImageRocketControl>& b);

protected:
    void Update() override;
};

}  // namespace globe::app
