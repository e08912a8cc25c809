#pragma once
// The settings screen: music and effect switches, the UI language, the terms and the policy, and the
// app's web page.
#include "engine/core/Task.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"

#include <memory>
#include <string>

namespace globe::app {

class GUISetting : public Component {
public:
    GUISetting();

    Ref<Image> ImageBGM;
    Ref<Image> ImageSound;
    Ref<Image> ImageCaptions;  // optional: the caption switch (narration captions)
    std::shared_ptr<Sprite> SpriteOn;
    std::shared_ptr<Sprite> SpriteOff;
    Ref<Button> ButtonChangeBGM;
    Ref<Button> ButtonChangeSound;
    Ref<Button> ButtonChangeCaptions;  // optional
    Ref<Button> ButtonOpenServer;
    Ref<Button> ButtonOpenPrivacy;
    Ref<Button> ButtonOpenUrlForWeb;
    std::string UrlPath;
    Ref<Dropdown> m_Dropdown;

    static GameObject* Create();
    void UpdateUI();
    void ChangeBgmState();
    void ChangeSoundState();
    void ChangeCaptionsState();
    Task<> SetLanguage(int i);
    void CloseUI();

    // The web page's address: the build's setting.
    static std::string WebPageUrl();

    static void Bind(ClassBinder<GUISetting>& b);

protected:
    void Start() override;
};

}  // namespace globe::app
