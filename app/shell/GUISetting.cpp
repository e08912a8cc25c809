/*
 * Runs the settings panel, which shows the current switches and language and passes changes on to
 * SoundEmitter, Captions and Language. Start connects the controls and then lets UpdateUI read the
 * current state; from then on each Change method flips its switch, swaps the sprite and plays the
 * button sound. The panel keeps no copy of the switches, so a sprite is right only as long as it
 * is set again after a change.
 */
#include "app/shell/GUISetting.h"

#include "app/content/language/Language.h"
#include "app/content/sound/Captions.h"
#include "app/content/sound/SoundEmitter.h"
#include "app/shell/GUIServerPrivacy.h"
#include "engine/backend/Application.h"
#include "engine/io/BuildSettings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"

namespace globe::app {

std::string GUISetting::WebPageUrl() { return BuildSettings::Get(BuildSettings::WebPageUrl); }

// UrlPath is not among the fields in Bind, so it gets its value here.
GUISetting::GUISetting() : UrlPath(WebPageUrl()) {}

void GUISetting::Bind(ClassBinder<GUISetting>& b) {
    b.Field("ImageBGM", &GUISetting::ImageBGM)
        .Field("ImageSound", &GUISetting::ImageSound)
        .Field("ImageCaptions", &GUISetting::ImageCaptions)
        .Field("SpriteOn", &GUISetting::SpriteOn)
        .Field("SpriteOff", &GUISetting::SpriteOff)
        .Field("ButtonChangeBGM", &GUISetting::ButtonChangeBGM)
        .Field("ButtonChangeSound", &GUISetting::ButtonChangeSound)
        .Field("ButtonChangeCaptions", &GUISetting::ButtonChangeCaptions)
        .Field("ButtonOpenServer", &GUISetting::ButtonOpenServer)
        .Field("ButtonOpenPrivacy", &GUISetting::ButtonOpenPrivacy)
        .Field("ButtonOpenUrlForWeb", &GUISetting::ButtonOpenUrlForWeb)
        .Field("m_Dropdown", &GUISetting::m_Dropdown)
        .Message("CloseUI", &GUISetting::CloseUI);
}

GameObject* GUISetting::Create() { return Instantiate("GUISetting"); }

void GUISetting::Start() {
    if (auto* b = ButtonChangeBGM.Get()) b->onClick.Add([this] { ChangeBgmState(); }, this);
    if (auto* b = ButtonChangeSound.Get()) b->onClick.Add([this] { ChangeSoundState(); }, this);
    if (auto* b = ButtonChangeCaptions.Get()) b->onClick.Add([this] { ChangeCaptionsState(); }, this);
    if (auto* b = ButtonOpenServer.Get()) b->onClick.Add([] { GUIServerPrivacy::AddUIPage(2); }, this);
    if (auto* b = ButtonOpenPrivacy.Get()) b->onClick.Add([] { GUIServerPrivacy::AddUIPage(3); }, this);
    if (auto* b = ButtonOpenUrlForWeb.Get())
        b->onClick.Add([this] {
            SoundEmitter::PlayButtonWaterSound();
            Application::OpenURL(UrlPath);
        }, this);
    // The task that SetLanguage returns is dropped here, so nothing in the panel waits for the
    // language load.
    if (auto* d = m_Dropdown.Get()) d->onValueChanged.Add([this](int i) { SetLanguage(i); }, this);
    UpdateUI();
}

void GUISetting::UpdateUI() {
    if (auto* i = ImageBGM.Get()) i->sprite = SoundEmitter::IsPlayMusicBackground() ? SpriteOn : SpriteOff;
    if (auto* i = ImageSound.Get()) i->sprite = SoundEmitter::IsPlayAudioClipSound() ? SpriteOn : SpriteOff;
    if (auto* i = ImageCaptions.Get()) i->sprite = Captions::IsOn() ? SpriteOn : SpriteOff;
    // A plain set would notify the listener added in Start and load the language again. The cast
    // needs the options to stand in the order of LanguageType.
    if (auto* d = m_Dropdown.Get()) d->SetValueWithoutNotify(static_cast<int>(Language::Get()));
}

void GUISetting::ChangeBgmState() {
    // The new state comes from the stored switch, not from the sprite, so a wrong picture cannot
    // turn the change around.
    bool on = !SoundEmitter::IsPlayMusicBackground();
    SoundEmitter::SetIsPlayMusicBackground(on);
    if (auto* i = ImageBGM.Get()) i->sprite = on ? SpriteOn : SpriteOff;
    SoundEmitter::PlayMusicBackground(on);
    SoundEmitter::PlayButtonWaterSound();
}

void GUISetting::ChangeSoundState() {
    bool on = !SoundEmitter::IsPlayAudioClipSound();
    SoundEmitter::SetIsPlayAudioClipSound(on);
    if (auto* i = ImageSound.Get()) i->sprite = on ? SpriteOn : SpriteOff;
    // While the caption switch was never touched it follows the sound switch.
    if (auto* i = ImageCaptions.Get()) i->sprite = Captions::IsOn() ? SpriteOn : SpriteOff;
    SoundEmitter::PlayButtonWaterSound();
}

void GUISetting::ChangeCaptionsState() {
    const bool on = !Captions::IsOn();
    Captions::SetOn(on);
    if (auto* i = ImageCaptions.Get()) i->sprite = on ? SpriteOn : SpriteOff;
    SoundEmitter::PlayButtonWaterSound();
}

Task<> GUISetting::SetLanguage(int i) {
    // The panel can be closed while the language loads. The copy lives in the coroutine, so the
    // code after the co_await does not touch members of a destroyed panel.
    Ref<Dropdown> dropdown = m_Dropdown;
    // Locked until the load is done, so the user cannot start a second load on top of the first.
    if (auto* d = dropdown.Get()) d->interactable = false;
    SoundEmitter::PlayButtonWaterSound();
    // Index 1 is EN; any other index, 0 included, gives CN.
    co_await Language::SetLanguage(i == 1 ? LanguageType::EN : LanguageType::CN);
    if (auto* d = dropdown.Get()) d->interactable = true;
}

void GUISetting::CloseUI() {
    // Closing takes the whole panel, so it climbs from this object to the topmost parent first.
    GameObject* root = gameObject();
    while (root->Parent()) root = root->Parent();
    GameObject::Destroy(root);
}

GLOBE_COMPONENT(GUISetting);

}  // namespace globe::app
