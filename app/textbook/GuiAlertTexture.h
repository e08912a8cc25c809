#pragma once
// The zoomable picture view: a still picture or an animated GIF fitted to `root` once shown, dragged with
// one finger (never farther than `distance` from the centre) and scaled with two (between minScale and
// maxScale). Either close button closes it, running the callback first. The title argument is not used.
#include "engine/core/Vector.h"
#include "engine/render/GifImage.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

#include <functional>
#include <memory>
#include <string>

namespace globe::app {

class GuiAlertTexture : public Component {
public:
    Ref<RawImage> rawImage;
    Ref<Button> ButtonClose;
    Ref<Button> ButtonClose1;
    Ref<RectTransform> root;
    Ref<RectTransform> bgScale;
    Ref<RectTransform> bgMove;
    std::function<void()> callback;
    float minScale = 0.3f;
    float maxScale = 5;
    float distance = 2048;
    Vector2 lastPoint1;
    Vector2 lastPoint2;

    // Null when the template is missing or has no GuiAlertTexture on its root.
    static GuiAlertTexture* Add(std::shared_ptr<Texture> tex, std::function<void()> exit, const std::string& templateName,
                                const std::string& title, float min, float max, float dis);
    static GuiAlertTexture* Add(std::shared_ptr<GifImage> gif, std::function<void()> exit,
                                const std::string& templateName, const std::string& title, float min, float max,
                                float dis);
    void Set(std::shared_ptr<Texture> tex, std::function<void()> exit, const std::string& title, float min, float max,
             float dis);
    void Set(std::shared_ptr<GifImage> gif, std::function<void()> exit, const std::string& title, float min,
             float max, float dis);
    void CloseUI();
    void UpdateScale(float f);
    void UpdatePoint(Vector2 offset);
    // Both vectors go the same way in x and in y (0 counts as positive).
    static bool IsMove(Vector2 a, Vector2 b);
    // The new points lie farther apart than the old ones.
    static bool isEnlarge(Vector2 oldP1, Vector2 oldP2, Vector2 newP1, Vector2 newP2);

    static void Bind(ClassBinder<GuiAlertTexture>& b);

protected:
    void Start() override;
    void Update() override;

private:
    FrameTask Fit();
    bool closing = false;
};

}  // namespace globe::app
