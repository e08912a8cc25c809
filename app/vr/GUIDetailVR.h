#pragma once
// The on-screen part of a panorama: the place's name, a close button and a switch between gyroscope
// mode (the view follows the phone) and touch mode (one finger turns it), over the panorama content
// (DetailGoVR) that it creates. Once the place's row of "Text_VR.csv" has loaded it shows the name in
// the UI language, switches gyroscope mode on and narrates once: the name, then the description
// ("<id>_des"), missing clips skipped. It ignores a model instance passed to it.
//
// The close button works from the moment the view opens; closing runs the caller's action first, then
// destroys the content and the view (and with it the narration). Without a row the name keeps the
// template's text, nothing plays and no mode is switched on until the switch is pressed.
#include "app/detail/GUIDetail.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Task.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FrameTask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace globe::app {

class GUIDetailVR : public GUIDetail {
public:
    Ref<Button> ButtonClose;
    Ref<Button> ButtonChange;
    Ref<Text> TextName;
    // The switch's picture: SpriteOn in gyroscope mode, SpriteOff in touch mode.
    Ref<Image> m_Image;
    std::shared_ptr<Sprite> SpriteOn;
    std::shared_ptr<Sprite> SpriteOff;
    Ref<AudioSource> audioSource;
    // The narration: the name clip, then the description clip; either may be null.
    std::vector<std::shared_ptr<AudioClip>> mAudioClips;
    // Gyroscope mode is on.
    bool gyro = false;

    // The switch's handler: from gyroscope mode to touch mode and back.
    void ChangeGyro();
    void OnGyro();
    void OffGyro();
    // The clips `nameid` and `nameid` + "_des" of the current category in the UI language.
    static std::vector<std::shared_ptr<AudioClip>> GetAudioClips(const std::string& nameid);
    // Stops the player and plays the narration once, clip after clip.
    void PlayAudioList();

    // The panorama content this view created; null once it is gone.
    GameObject* Content() const { return content.Get(); }

    static void Bind(ClassBinder<GUIDetailVR>& b);

protected:
    void Create(GameObject* model, const std::string& id, std::function<void()> close) override;
    void OnDestroy() override;

private:
    static Task<> Build(Ref<GUIDetailVR> self, std::string id);
    FrameTask PlayAudioClips();
    void Close();

    Ref<GameObject> content;
    std::function<void()> closeAction;
    bool closing = false;
};

}  // namespace globe::app
