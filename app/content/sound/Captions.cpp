#include "app/content/sound/Captions.h"

#include "app/content/sound/SoundEmitter.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"
#include "engine/scene/TextAsset.h"

namespace globe::app {

bool Captions::IsOn() {
    const int stored = PlayerPrefs::GetInt(kSetting, -1);
    if (stored < 0) return !SoundEmitter::IsPlayAudioClipSound() || Audio::Silent();
    return stored == 1;
}

void Captions::SetOn(bool on) { PlayerPrefs::SetInt(kSetting, on ? 1 : 0); }

std::string Captions::CaptionOf(const AudioClip& clip) {
    const std::string path = clip.Path() + "_caption";
    if (!Resources::Exists(path, TextAsset::Kind)) return "";
    auto text = Resources::Load<TextAsset>(path);
    return text ? text->Text() : "";
}

void UICaptionStrip::Bind(ClassBinder<UICaptionStrip>& b) { b.Field("CaptionText", &UICaptionStrip::CaptionText); }

void UICaptionStrip::Show(const std::string& text) {
    if (!Instance) {
        GameObject* strip = Instantiate("UICaptionStrip");
        if (!strip) return;
        Instance = strip->GetComponentInChildren<UICaptionStrip>(true);
        if (!Instance) {
            Log::Error("the template UICaptionStrip has no UICaptionStrip");
            GameObject::Destroy(strip);
            return;
        }
    }
    if (auto* label = Instance->CaptionText.Get()) label->SetText(text);
}

void UICaptionStrip::Hide() {
    if (auto* strip = Instance.Get()) GameObject::Destroy(strip->gameObject());
    Instance.Reset();
}

std::string UICaptionStrip::Shown() {
    auto* strip = Instance.Get();
    auto* label = strip ? strip->CaptionText.Get() : nullptr;
    return label ? label->text() : "";
}

void UICaptionStrip::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

CaptionWhilePlaying::CaptionWhilePlaying(const AudioClip& clip) {
    if (!Captions::IsOn()) return;
    const std::string caption = Captions::CaptionOf(clip);
    if (caption.empty()) return;
    UICaptionStrip::Show(caption);
    shown = true;
}

CaptionWhilePlaying::~CaptionWhilePlaying() {
    if (shown) UICaptionStrip::Hide();
}

GLOBE_COMPONENT(UICaptionStrip);
GLOBE_ON_ENGINE_START(UICaptionStripState) { UICaptionStrip::Instance.Reset(); }

}  // namespace globe::app
