/*
 * Runs the detail view of an item that has its own model. Create wires the close button and starts
 * Fill, which waits for the content row; Set then writes the texts, collects four clips, wires the
 * remaining buttons, starts the narration and selects model mode, all without a further wait.
 * Narrate is a coroutine that plays the clips in turn on audioSource, and PlayAudioList restarts
 * it. ButtonSwitchUIClick changes camera and globe settings that outlive the view, so OnClosing
 * has to put them back.
 */
#include "app/detail/GUIDetailStandard.h"

#include "app/content/DataDefine.h"
#include "app/content/ReadFile.h"
#include "app/content/sound/Captions.h"
#include "app/detail/DetailCamera.h"
#include "app/detail/DetailRow.h"
#include "app/globe/ArCamera.h"
#include "app/shell/DataGlobal.h"
#include "app/shell/GUITakePhoto.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace globe::app {
namespace {

// Categories whose models stand on their own, without the rig's ground group.
bool HidesGround(const std::string& category) {
    // The comparison is exact, so a category spelled in another case keeps its ground.
    return category == "Humanity" || category == "Terrain" || category == "Universe" || category == "University";
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->SetText(text);
}

}  // namespace

void GUIDetailStandard::Bind(ClassBinder<GUIDetailStandard>& b) {
    // The strings are the template's names for these fields and must stay unchanged when a member
    // is renamed.
    b.Field("ButtonClose", &GUIDetailStandard::ButtonClose)
        .Field("ButtonLocal", &GUIDetailStandard::ButtonLocal)
        .Field("ButtonOpenCamera", &GUIDetailStandard::ButtonOpenCamera)
        .Field("ButtonOpenModel", &GUIDetailStandard::ButtonOpenModel)
        .Field("ButtonPhoto", &GUIDetailStandard::ButtonPhoto)
        .Field("TextName", &GUIDetailStandard::TextName)
        .Field("TextNonlocalName", &GUIDetailStandard::TextNonlocalName)
        .Field("TextContent", &GUIDetailStandard::TextContent)
        .Field("TextNameTitle", &GUIDetailStandard::TextNameTitle)
        .Field("TextNamePhoto", &GUIDetailStandard::TextNamePhoto)
        .Field("PanelContent", &GUIDetailStandard::PanelContent)
        .Field("PanelCamera", &GUIDetailStandard::PanelCamera);
}

void GUIDetailStandard::Create(GameObject* model, const std::string& id, std::function<void()> close) {
    KeepForClose(std::move(close), model);
    // Held as a Ref, because the model may be gone by the time the row arrives.
    modelInstance = model;
    DetailCamera::Create();
    // Hides the parent group rather than calling SetLand(false), because
    // ButtonSwitchUIClick(false) later calls SetLand(true) for every category.
    if (HidesGround(DataDefine::SortTemp)) DetailCamera::SetLandParent(false);
    // Wired before the row loads, so that a row that never loads still lets the user leave.
    if (auto* b = ButtonClose.Get()) b->onClick.Add([this] { Close(); }, this);
    Fill(Ref<GUIDetailStandard>(this), id);
}

Task<> GUIDetailStandard::Fill(Ref<GUIDetailStandard> self, std::string id) {
    ContentTable::Row row = co_await DataDefine::GetData(std::move(id));
    GUIDetailStandard* view = OpenView(self);
    if (!view) co_return;  // closed while the row was loading
    // Without a model the animator is null; the texts and the narration still work, only the pose
    // is left out.
    GameObject* model = view->modelInstance.Get();
    view->Set(std::move(row), model ? model->GetComponentInChildren<Animator>(true) : nullptr);
}

// Must run once per view, since each run would add the click handlers again. They are added here
// and not in Create because they need the row and the clips; until then these buttons have no
// handler from this code.
void GUIDetailStandard::Set(ContentTable::Row row, Animator* animatorOfModel) {
    data = std::move(row);
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<AudioSource>();

    const LanguageType lt = Language::Get();
    SetText(TextNameTitle, NonlocalNameCaption(lt));
    SetText(TextNamePhoto, lt == LanguageType::EN ? "Photograph" : "拍照");
    SetText(TextName, Column(data, 1));
    SetText(TextNonlocalName, Column(data, 2));
    SetText(TextContent, Column(data, 3));

    animator = animatorOfModel;
    // Has to come before PlayAudioList, which plays whatever the array holds.
    GetAudioClips(Column(data, 0));

    if (auto* b = ButtonLocal.Get()) b->onClick.Add([this] { PlayAudioList(); }, this);
    if (auto* b = ButtonOpenCamera.Get()) b->onClick.Add([this] { ButtonSwitchUIClick(true); }, this);
    if (auto* b = ButtonOpenModel.Get()) b->onClick.Add([this] { ButtonSwitchUIClick(false); }, this);
    if (auto* b = ButtonPhoto.Get()) b->onClick.Add([this] { TackPhoto(); }, this);

    PlayAudioList();
    // Brings panels and cameras into model mode, whichever panels the template has active.
    ButtonSwitchUIClick(false);
}

void GUIDetailStandard::GetAudioClips(const std::string& nameid) {
    const LanguageType lt = Language::Get();
    // The array order is the playing order: the item's own sound, its name in the current
    // language, its name in the other language, the description. For the id "lion" the first is
    // "AudioClip_Yell/lion_yell" and the last is looked up as "lion_des".
    mAudioClips = {ReadFile::GetAudioClip("AudioClip_Yell/" + nameid + "_yell"), DataGlobal::GetAudioClip(nameid, lt),
                   DataGlobal::GetAudioClip(nameid, OtherLanguage(lt)), DataGlobal::GetAudioClip(nameid + "_des", lt)};
}

void GUIDetailStandard::PlayAudioList() {
    // Ends a narration still in progress; otherwise two coroutines would set clips on the same
    // player. A press of ButtonLocal thus starts again from the first clip.
    StopCoroutine("PlayAudioList");
    StartCoroutine("PlayAudioList", Narrate());
}

FrameTask GUIDetailStandard::Narrate() {
    if (auto* player = audioSource.Get()) player->Stop();
    // The pose is played anew with each restart, in step with the narration.
    if (auto* a = animator.Get()) a->Play("pose");
    for (size_t i = 0; i < mAudioClips.size(); ++i) {
        const auto& clip = mAudioClips[i];
        // Fetched anew for each clip, because the player may have gone during the wait.
        AudioSource* player = audioSource.Get();
        if (!clip || !player) {
            Log::Debug("{}***********{}", i, Column(data, 0));
            continue;
        }
        player->SetClip(clip);
        player->Play();
        const CaptionWhilePlaying caption(*clip);  // gone with the clip, also when the narration restarts
        // Waits for the clip's length instead of asking the player. Clips of 2 s and 1 s put the
        // third at about 3 s; a missing clip adds no wait, so the next one follows at once.
        co_await WaitSeconds(clip->Length());
    }
}

// True selects camera mode, false model mode. Each call sets a definite value instead of toggling,
// so pressing the same button twice changes nothing.
void GUIDetailStandard::ButtonSwitchUIClick(bool visible) {
    if (auto* o = PanelContent.Get()) o->SetActive(!visible);
    if (auto* o = PanelCamera.Get()) o->SetActive(visible);
    DetailCamera::SetLand(!visible);
    ArCamera::SetBg(!visible);
    // In camera mode the model stands alone over the live picture, in the middle of the whole screen:
    // the globe would cover it or stand behind it, and the text panel's side is free.
    ArCamera::SetWorldShown(!visible);
    DetailCamera::SetFullScreen(visible);
}

void GUIDetailStandard::TackPhoto() { GUITakePhoto::CreateWithoutCanvasOf(*this); }

// The view may be closed in either mode: model mode leaves SetBg on and camera mode leaves the
// globe hidden, so both are reset whatever the mode was.
void GUIDetailStandard::OnClosing() {
    DetailCamera::TryDestroy();
    ArCamera::SetBg(false);
    ArCamera::SetWorldShown(true);
}

GLOBE_COMPONENT(GUIDetailStandard);

}  // namespace globe::app
