#pragma once
// The element panel: an element's name with its pinyin, its description, its picture and its narration.
// Each label tap opens a panel of its own; each closes itself.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Task.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace globe::app {

class UILessonSecondaryMenu : public Component {
public:
    Ref<Text> TextTitle;
    Ref<Text> TextData;
    Ref<RawImage> m_RawImage;
    Ref<AudioSource> m_AudioSource;
    std::shared_ptr<AudioClip> m_AudioClip;

    UILessonSecondaryMenu() { wantsUpdate = wantsLateUpdate = false; }
    // A panel from the template "UILessonSecondaryMenu" for an element id; null without the template.
    static UILessonSecondaryMenu* Create(const std::string& infoID);
    // The close control: destroys the panel.
    void CloseUI();

    static void Bind(ClassBinder<UILessonSecondaryMenu>& b);

private:
    static Task<> AddInfo(Ref<UILessonSecondaryMenu> self, std::string infoID);
};

}  // namespace globe::app
