/*
 * Decides whether captions are wanted, finds the words for a clip and shows them on a single
 * shared strip. CaptionWhilePlaying ties a caption to the lifetime of a C++ object, while
 * CaptionFollower sits beside an AudioSource and compares each frame what sounds with what it has
 * shown. Both go through UICaptionStrip::Show and Hide, which create and destroy the one Instance.
 * The strip itself moves out of the way of reachable buttons each frame.
 */
#include "app/content/sound/Captions.h"

#include "app/content/sound/CaptionClearance.h"

#include "app/content/language/Language.h"
#include "app/content/sound/SoundEmitter.h"
#include "engine/audio/Audio.h"
#include "engine/backend/Application.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"
#include "engine/scene/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <vector>

namespace globe::app {

bool Captions::IsOn() {
    const int stored = PlayerPrefs::GetInt(kSetting, -1);
    // A negative value means the user has not chosen yet; captions are then on when clip sound is
    // switched off or the audio is silent.
    if (stored < 0) return !SoundEmitter::IsPlayAudioClipSound() || Audio::Silent();
    return stored == 1;
}

void Captions::SetOn(bool on) { PlayerPrefs::SetInt(kSetting, on ? 1 : 0); }

std::string Captions::CaptionOf(const AudioClip& clip) { return CaptionOf(clip.Path()); }

namespace {
std::string SpokenText(const std::string& clipPath) {
    const std::string path = clipPath + "_caption";
    // A clip without a caption file is normal and gives an empty text, so existence is asked
    // before loading.
    if (!Resources::Exists(path, TextAsset::Kind)) return "";
    auto text = Resources::Load<TextAsset>(path);
    return text ? text->Text() : "";
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

// Gives the same clip in the reader's language, or nothing when the clip already speaks it or its
// path does not follow the pattern. With an English UI, "AudioClip_X_CN/a_cn" gives spoken CN and
// "AudioClip_X_EN/a_en".
std::optional<Captions::Counterpart> Captions::CounterpartOf(const std::string& clipPath, LanguageType ui) {
    if (ui != LanguageType::CN && ui != LanguageType::EN) return std::nullopt;
    const std::size_t slash = clipPath.find('/');
    if (slash == std::string::npos || clipPath.rfind("AudioClip_", 0) != 0) return std::nullopt;
    const std::string folder = clipPath.substr(0, slash), file = clipPath.substr(slash + 1);
    // Folder and file must agree on the language; a mixed pair such as "_CN" with "_en" has no
    // counterpart.
    const bool chinese = EndsWith(folder, "_CN") && EndsWith(file, "_cn");
    const bool english = EndsWith(folder, "_EN") && EndsWith(file, "_en");
    if (!chinese && !english) return std::nullopt;
    const LanguageType spoken = chinese ? LanguageType::CN : LanguageType::EN;
    if (spoken == ui) return std::nullopt;
    const std::string code = ui == LanguageType::CN ? "CN" : "EN", shortCode = ui == LanguageType::CN ? "cn" : "en";
    return Counterpart{spoken, folder.substr(0, folder.size() - 2) + code + "/" + file.substr(0, file.size() - 2) + shortCode};
}

std::string Captions::CaptionOf(const std::string& clipPath) {
    const LanguageType ui = Language::Get();
    const auto other = CounterpartOf(clipPath, ui);
    if (!other) return SpokenText(clipPath);
    // A clip in the other language (an item's name as the other language says it) is captioned in the
    // reader's language: the same words from the clip of the reader's language, said to be heard in the
    // other one, so a caption never puts the other script on a page.
    const std::string same = SpokenText(other->clipPath);
    if (ui == LanguageType::EN) return same.empty() ? "(said in Chinese)" : same + " (said in Chinese)";
    return same.empty() ? "（英文读法）" : same + "（英文读法）";
}

void UICaptionStrip::Bind(ClassBinder<UICaptionStrip>& b) {
    b.Field("CaptionText", &UICaptionStrip::CaptionText).Field("Strip", &UICaptionStrip::Strip);
}

void UICaptionStrip::Awake() {
    if (RectTransform* strip = Strip.Get()) {
        // The template's place is kept because LateUpdate overwrites it on the strip. Working from
        // the moved strip instead would let the shifts add up and it would not return home.
        homePosition = strip->AnchoredPosition();
        homeSize = strip->SizeDelta();
    }
}

void UICaptionStrip::LateUpdate() {
    RectTransform* strip = Strip.Get();
    const Canvas* own = GetComponent<Canvas>();
    if (!strip || !own || own->ScaleFactor() <= 0) return;
    const float s = own->ScaleFactor();
    // The buttons a tap reaches: those under a view's shade or panel are out of reach anyway.
    std::vector<ScreenBox> buttons;
    for (Canvas* c : ScreenCanvases()) {
        // The strip's own canvas is left out so that it does not try to avoid itself.
        if (c == own) continue;
        for (Button* b : c->gameObject()->GetComponentsInChildren<Button>()) {
            RectTransform* rt = b->gameObject()->rectTransform();
            if (!rt || !b->IsInteractable()) continue;
            Vector3 k[4];
            rt->GetWorldCorners(k);
            const ScreenBox box{{std::min(k[0].x, k[2].x), std::min(k[0].y, k[2].y)},
                                {std::max(k[0].x, k[2].x), std::max(k[0].y, k[2].y)}};
            // The button counts if the graphic hit at its centre is the button's own or lies below
            // it in the hierarchy; one covered there by something else is ignored.
            const Graphic* hit = EventSystem::Hit((box.low + box.high) * 0.5f);
            if (hit && hit->transform()->IsChildOf(rt)) buttons.push_back(box);
        }
    }
    // The strip stretches along the bottom with its pivot at its bottom middle.
    const StripPlace home{(homePosition.x - homeSize.x * 0.5f) * s, -(homePosition.x + homeSize.x * 0.5f) * s,
                          homePosition.y * s};
    const StripPlace at = ClearOfButtons(Application::ScreenSize().x, home, homeSize.y * s, buttons, 12 * s);
    const Vector2 position{(at.left - at.right) * 0.5f / s, at.bottom / s};
    const Vector2 size{-(at.left + at.right) / s, homeSize.y};
    // Written only on a change, so a strip that stays put is not set again every frame.
    if (strip->AnchoredPosition() != position) strip->SetAnchoredPosition(position);
    if (strip->SizeDelta() != size) strip->SetSizeDelta(size);
}

void UICaptionStrip::Show(const std::string& text) {
    // An existing strip is reused and just gets the new text, so a later caption replaces the
    // earlier one.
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
    // Cleared at once rather than left to OnDestroy, so a Show right after this builds a new
    // strip.
    Instance.Reset();
}

std::string UICaptionStrip::Shown() {
    auto* strip = Instance.Get();
    auto* label = strip ? strip->CaptionText.Get() : nullptr;
    return label ? label->text() : "";
}

void UICaptionStrip::OnDestroy() {
    // By now Instance may already refer to a newer strip, which must stay.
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
    // An object that showed nothing, because captions were off or the clip had none, must not take
    // down a caption shown by others.
    if (shown) UICaptionStrip::Hide();
}

CaptionFollower* CaptionFollower::Follow(AudioSource& player) {
    GameObject* o = player.gameObject();
    // An existing follower is reused, so repeated calls for one player do not leave several of
    // them competing for the strip.
    if (auto* follower = o->GetComponent<CaptionFollower>()) return follower;
    return o->AddComponent<CaptionFollower>();
}

namespace {
bool Sounds(const AudioSource& player, const std::string& path) {
    for (const VoiceInfo& v : player.ActiveVoices())
        if (v.clip == path && !v.paused) return true;
    return false;
}
}  // namespace

// Adds the caption of a clip that another player is sounding, above this player's own. The clip
// must be sounding by the next LateUpdate, which otherwise drops it. The caption is looked up
// here, once, in the language of this moment.
void CaptionFollower::Beside(AudioSource& other, const AudioClip& clip) {
    besidePlayer = &other;
    besidePath = clip.Path();
    besideCaption = Captions::CaptionOf(clip);
}

void CaptionFollower::LateUpdate() {
    std::string sounding;
    if (const AudioSource* player = GetComponent<AudioSource>(); player && player->Clip() && Sounds(*player, player->Clip()->Path()))
        sounding = player->Clip()->Path();
    // The caption is looked up when the clip changes, not every frame, so a language switch in the
    // middle of a clip leaves its caption as it was.
    if (sounding != clipPath) {
        clipPath = sounding;
        clipCaption = sounding.empty() ? "" : Captions::CaptionOf(sounding);
    }
    const AudioSource* other = besidePlayer.Get();
    // Once the other clip ends or pauses it is forgotten, and playing it again needs a new call to
    // Beside.
    if (!besidePath.empty() && !(other && Sounds(*other, besidePath))) besidePath.clear();
    const std::string beside = besidePath.empty() ? "" : besideCaption;
    // If either part is empty, plain joining gives the other one alone; the line break is needed
    // just when both are present.
    const std::string caption = beside.empty() || clipCaption.empty() ? beside + clipCaption : beside + "\n" + clipCaption;
    // The setting is read each frame, so switching captions on or off takes effect while a clip is
    // sounding.
    ShowCaption(Captions::IsOn() ? caption : "");
}

void CaptionFollower::ShowCaption(const std::string& caption) {
    if (caption == shown) return;
    // Another narration may have taken the strip since: only this follower's own caption is taken away.
    if (!shown.empty() && UICaptionStrip::Shown() == shown) UICaptionStrip::Hide();
    shown = caption;
    if (!shown.empty()) UICaptionStrip::Show(shown);
}

void CaptionFollower::OnDisable() {
    ShowCaption("");
    // Forgetting the clip makes LateUpdate look its caption up afresh when the component is
    // enabled again.
    clipPath.clear();
    clipCaption.clear();
}

void CaptionFollower::OnDestroy() { ShowCaption(""); }

GLOBE_COMPONENT(UICaptionStrip);
GLOBE_COMPONENT(CaptionFollower);
// Instance is static and outlives an engine, so a new one starts without a reference to the former
// engine's strip.
GLOBE_ON_ENGINE_START(UICaptionStripState) { UICaptionStrip::Instance.Reset(); }

}  // namespace globe::app
