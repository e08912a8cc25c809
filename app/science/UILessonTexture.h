#pragma once
// A page overlay: a picture over its background, both packaged pictures named by the page id
// ("Texture_PrimarySchoolScience/UILessonTexture/" + id + ".png" and + "_BG.png").
#include "engine/core/Task.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"

#include <string>

namespace globe::app {

class UILessonTexture : public Component {
public:
    Ref<RawImage> m_RawImage;
    Ref<RawImage> m_RawImage_BG;

    UILessonTexture() { wantsUpdate = wantsLateUpdate = false; }
    // An overlay from the template "UILessonTexture", filling itself; null without the template.
    static UILessonTexture* Create(const std::string& id);
    static void Bind(ClassBinder<UILessonTexture>& b);

private:
    static Task<> AddInfo(Ref<UILessonTexture> self, std::string id);
};

// On a page model (or a part of it) that has an overlay: the overlay lives exactly as long as this object.
class LessonTextureID : public Component {
public:
    std::string LessonID;
    Ref<GameObject> EntityUI;

    LessonTextureID() { wantsUpdate = wantsLateUpdate = false; }
    void LessonSecondary();

protected:
    void Start() override;
    // The overlay is shown while its model is.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace globe::app
