/*
 * Shows one solar term's texts, pictures and sounds beside its model. Create wires the buttons and
 * starts Fill, which waits for the content row and hands it to Set; Set writes the texts, waits
 * for three pictures one after another and only then starts the sound. The view can be closed
 * during any of these waits, so OpenView is asked again after each. Both switches between the
 * panels share visiblePanel, and both narration modes share audioSource through PlayMode, so one
 * mode's clip replaces the other's.
 */
#include "app/detail/GUIDetailSolarTerm.h"

#include "app/content/DataDefine.h"
#include "app/content/ReadFile.h"
#include "app/content/sound/Captions.h"
#include "app/content/sound/SoundEmitter.h"
#include "app/content/tweens/Tweens.h"
#include "app/detail/DetailCamera.h"
#include "app/detail/DetailNarration.h"
#include "app/globe/ArCamera.h"
#include "app/shell/DataGlobal.h"
#include "app/shell/GUITakePhoto.h"
#include "app/shell/PortraitLayout.h"
#include "engine/render/Texture.h"

namespace globe::app {
namespace {

// Shared by the scaling, the move and the delayed SetState, so that the panel is hidden just as
// its animation ends.
constexpr float kSwitchSeconds = 0.25f;

void Show(const Ref<RectTransform>& rect, bool visible) {
    if (RectTransform* r = rect.Get()) r->gameObject()->SetActive(visible);
}

// Runs a button's click handlers, code and template ones, as a click would, whether or not it could be
// pressed right now.
void Fire(const Ref<Button>& ref) {
    // A click handler may destroy the button, for instance by closing the view. The Ref tells
    // whether it still exists before its template calls are read.
    Button* b = ref.Get();
    if (!b) return;
    Ref<Button> alive(b);
    b->onClick.Raise();
    if (!alive) return;
    // Iterates over a copy, because a call may change the list or destroy the button that owns it.
    const auto calls = b->onClickCalls;
    for (const PersistentCall& call : calls) call.Invoke();
}

}  // namespace

void GUIDetailSolarTerm::Bind(ClassBinder<GUIDetailSolarTerm>& b) {
    using S = GUIDetailSolarTerm;
    // The strings are the names by which a template reaches these members, so they must stay as
    // they are when a member is renamed.
    b.Field("TitleLeft", &S::TitleLeft)
        .Field("Day", &S::Day)
        .Field("Title", &S::Title)
        .Field("Pinyin", &S::Pinyin)
        .Field("NonlocalName", &S::NonlocalName)
        .Field("TextInfo", &S::TextInfo)
        .Field("TextCustom", &S::TextCustom)
        .Field("RawImageInfo", &S::RawImageInfo)
        .Field("RawImageDate", &S::RawImageDate)
        .Field("TextureCustom", &S::TextureCustom)
        .Field("audioSource", &S::audioSource)
        .Field("UIStateA", &S::UIStateA)
        .Field("UIStateB", &S::UIStateB)
        .Field("ButtonPhoto", &S::ButtonPhoto)
        .Field("ButtonClose", &S::ButtonClose)
        .Field("ButtonInfo", &S::ButtonInfo)
        .Field("GO_ButtonInfo", &S::GO_ButtonInfo)
        .Message("SwitchState", &S::SwitchState)
        .Message("SwitchStateVESKY", &S::SwitchStateVESKY)
        .Message("SetInfoModeInfo", &S::SetInfoModeInfo)
        .Message("SetInfoModeCustom", &S::SetInfoModeCustom);
}

void GUIDetailSolarTerm::Create(GameObject* model, const std::string& id, std::function<void()> close) {
    // Comes first, so that the close callback and the model are already kept when the close button
    // can be pressed.
    KeepForClose(std::move(close), model);
    DetailCamera::Create();
    DetailCamera::SetLand(false);
    // Wired at once, so that a row that never loads still lets the user leave.
    if (auto* b = ButtonClose.Get()) b->onClick.Add([this] { Close(); }, this);
    if (auto* b = ButtonPhoto.Get()) b->onClick.Add([this] { TackPhoto(); }, this);
    // Passes a Ref instead of this, because the loading can outlast the view.
    Fill(Ref<GUIDetailSolarTerm>(this), id);
}

Task<> GUIDetailSolarTerm::Fill(Ref<GUIDetailSolarTerm> self, std::string id) {
    ContentTable::Row row = co_await DataDefine::GetData(std::move(id));
    if (!OpenView(self)) co_return;  // closed while the row was loading
    Set(self, std::move(row));
}

// Everything up to the first wait runs in one go, so the texts appear before any picture has
// loaded. A view pointer is good only until the next wait.
Task<> GUIDetailSolarTerm::Set(Ref<GUIDetailSolarTerm> self, ContentTable::Row data) {
    GUIDetailSolarTerm* view = OpenView(self);
    if (!view) co_return;
    SetText(view->TitleLeft, Column(data, 1));
    SetText(view->Title, Column(data, 1));
    // A row with the word "empty" in column 2 gets a blank label rather than the word itself.
    SetText(view->Pinyin, Column(data, 2) == "empty" ? "" : Column(data, 2));
    SetText(view->NonlocalName, Column(data, 3));
    SetText(view->TextInfo, Column(data, 4));
    SetText(view->TextCustom, Column(data, 5));
    SetText(view->Day, Column(data, 6));
    // Takes the template's player, else one already on this object, else a new one, so that
    // PlayMode has a player to work with.
    if (!view->audioSource) view->audioSource = view->GetComponent<AudioSource>();
    if (!view->audioSource) view->audioSource = view->gameObject()->AddComponent<AudioSource>();

    // Category and language are read once, before the waits, so all three picture paths agree even
    // if the shared category or the language changes meanwhile. With category SolarTerm and id 5,
    // the description picture is "Texture_SolarTerm/5_des.jpg".
    const std::string id = Column(data, 0), category = DataDefine::SortTemp;
    const LanguageType lt = Language::Get();
    const std::string code = NameOf(lt), shortCode = ShortCodeOf(lt);
    view->AudioClipName = DataGlobal::GetAudioClip(id + "_name");
    view->AudioClipInfo = DataGlobal::GetAudioClip(id + "_des");
    view->AudioClipCustom = DataGlobal::GetAudioClip(id + "_cus");

    std::shared_ptr<Texture> info = co_await ReadFile::GetTexture("Texture_" + category + "/" + id + "_des.jpg");
    // The pointer from before the wait may be stale, so it is fetched again; a closed view ends
    // the fill here and the later pictures are not requested.
    if (!(view = OpenView(self))) co_return;
    if (auto* image = view->RawImageInfo.Get()) image->texture = std::move(info);
    const std::string folder = "Texture_" + category + "_" + code + "/" + id;
    std::shared_ptr<Texture> custom = co_await ReadFile::GetTexture(folder + "_cus_" + shortCode + ".jpg");
    if (!(view = OpenView(self))) co_return;
    if (auto* image = view->TextureCustom.Get()) image->texture = std::move(custom);
    std::shared_ptr<Texture> date = co_await ReadFile::GetTexture(folder + "_date_" + shortCode + ".png");
    if (!(view = OpenView(self))) co_return;
    if (auto* image = view->RawImageDate.Get()) image->texture = std::move(date);

    // Called directly and not through Fire(ButtonInfo), so the narration starts without running
    // the button's template calls.
    view->SetInfoModeInfo();
    if (view->AudioClipName && SoundEmitter::IsPlayAudioClipSound()) {
        SoundEmitter::PlayAudioClipSound(view->AudioClipName);
        // The name sounds on another player than the narration, so the follower on the narrating
        // player is also given that player and its clip.
        if (AudioSource* player = view->audioSource.Get())
            CaptionFollower::Follow(*player)->Beside(*SoundEmitter::AS_AudioClipSound(), *view->AudioClipName);
    }
}

// Changes what the single narration player plays. A clip that has run to its end starts again when
// its mode is chosen once more; only one still playing is left alone.
void GUIDetailSolarTerm::PlayMode(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* player = audioSource.Get();
    if (!player) return;
    if (!clip) {
        // A mode without its clip says nothing; the other mode's narration must not go on under it.
        player->Stop();
        player->SetClip(nullptr);
        return;
    }
    if (player->Clip() == clip && player->IsPlaying()) return;  // already narrating this mode
    CaptionFollower::Follow(*player);
    player->SetClip(clip);
    player->Play();
}

void GUIDetailSolarTerm::SetInfoModeInfo() { PlayMode(AudioClipInfo); }
void GUIDetailSolarTerm::SetInfoModeCustom() { PlayMode(AudioClipCustom); }

// The flag is flipped first, because the delayed SetState reads it to learn which state is wanted
// by then. Closing at 0 s and reopening at 0.1 s lets the SetState due at 0.25 s find visiblePanel
// true and leave the open panel alone.
void GUIDetailSolarTerm::SwitchState() {
    visiblePanel = !visiblePanel;
    RectTransform* b = UIStateB.Get();
    if (!visiblePanel) {
        if (b) {
            DoScale::Add(b, Vector3::zero, kSwitchSeconds);
            DoMoveUIAnchors::Add(b, Vector3{1900, 0, 0}, kSwitchSeconds);
        }
        // State B stays active until the animation is over, since hiding it now would cut the
        // shrinking short. The narration goes on for that quarter second too.
        Invoke("SetState", kSwitchSeconds, [this] { SetState(); });
        return;
    }
    Show(UIStateA, false);
    Show(UIStateB, true);
    if (b) {
        DoScale::Add(b, Vector3::one, kSwitchSeconds);
        // Beside the model in a landscape window, under it upright.
        DoMoveUIAnchors::Add(b, PortraitLayout::IsPortrait() ? Vector3{0, 190, 0} : Vector3{394, 0, 0},
                             kSwitchSeconds);
    }
    // Opening returns to the description mode, whichever mode was chosen last.
    Fire(ButtonInfo);
}

// Second half of closing: swaps the panels and silences the narration once state B has shrunk
// away.
void GUIDetailSolarTerm::SetState() {
    if (visiblePanel) return;  // reopened during the closing animation
    Show(UIStateA, true);
    Show(UIStateB, false);
    if (AudioSource* player = audioSource.Get()) player->Stop();
}

// Uses the same flag as SwitchState but swaps the panels in the same call, so there is no delayed
// step and the narration stops at once.
void GUIDetailSolarTerm::SwitchStateVESKY() {
    visiblePanel = !visiblePanel;
    Show(UIStateA, !visiblePanel);
    Show(UIStateB, visiblePanel);
    if (visiblePanel) {
        Fire(ButtonInfo);
    } else if (AudioSource* player = audioSource.Get()) {
        player->Stop();
    }
    if (GameObject* open = GO_ButtonInfo.Get()) open->SetActive(!visiblePanel);
}

void GUIDetailSolarTerm::TackPhoto() { GUITakePhoto::CreateWithoutCanvasOf(*this); }

// Takes down the camera rig that Create set up.
void GUIDetailSolarTerm::OnClosing() {
    DetailCamera::TryDestroy();
    ArCamera::SetBg(false);
}

GLOBE_COMPONENT(GUIDetailSolarTerm);

}  // namespace globe::app
