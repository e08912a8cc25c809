/*
 * Fills one shared dialog from a region's row and narrates it. Instance finds or creates the
 * dialog, AddFiles writes the picture and texts and gathers the clips, and PlayAudio works through
 * them as a coroutine. The instance reference is given up in CloseUI as well as in OnDestroy, so a
 * caller that comes between the two gets a new dialog.
 */
#include "app/spellmap/UIDialogSpellMapGraphic.h"

#include "app/content/language/Language.h"
#include "app/content/sound/Captions.h"
#include "app/detail/DetailRow.h"
#include "app/shell/DataGlobal.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

namespace globe::app {

void UIDialogSpellMapGraphic::Bind(ClassBinder<UIDialogSpellMapGraphic>& b) {
    b.Field("TextureArea", &UIDialogSpellMapGraphic::TextureArea)
        .Field("TextLocalName", &UIDialogSpellMapGraphic::TextLocalName)
        .Field("TextNonlocalName", &UIDialogSpellMapGraphic::TextNonlocalName)
        .Field("TextContent", &UIDialogSpellMapGraphic::TextContent)
        .Field("audioSourceDescript", &UIDialogSpellMapGraphic::audioSourceDescript)
        .Message("CloseUI", &UIDialogSpellMapGraphic::CloseUI);
}

UIDialogSpellMapGraphic* UIDialogSpellMapGraphic::Instance() {
    UIDialogSpellMapGraphic* live = instance.Get();
    // The reference can still lead to a dialog marked for destruction; that one is passed over,
    // since whatever was filled in would vanish with it.
    if (live && !live->gameObject()->MarkedForDestruction()) return live;
    instance.Reset();
    GameObject* dialog = Instantiate(TemplateName);
    if (!dialog) return nullptr;
    instance = dialog->GetComponentInChildren<UIDialogSpellMapGraphic>(true);
    return instance.Get();
}

void UIDialogSpellMapGraphic::AddFiles(const ContentTable::Row& data) {
    const LanguageType lt = Language::Get();
    const std::string& id = Column(data, 0);
    if (auto* picture = TextureArea.Get()) picture->texture = Resources::Load<Texture>("SpellMap/" + id);
    if (auto* label = TextLocalName.Get()) label->SetText(Column(data, 1));
    if (auto* label = TextNonlocalName.Get()) label->SetText(Column(data, 2));
    if (auto* label = TextContent.Get()) {
        label->SetText(WithLineFeeds(Column(data, 3)));
        label->fontSize = lt == LanguageType::EN ? 45 : 50;
    }
    MyAudioClips = NarrationClips(id);
    StopCoroutine("PlayAudio");  // a second fill starts the narration afresh instead of beside the first
    StartCoroutine("PlayAudio", PlayAudio());
}

FrameTask UIDialogSpellMapGraphic::PlayAudio() {
    // The local copy holds the clips for the whole narration, so replacing MyAudioClips cannot
    // disturb the loop.
    const std::vector<std::shared_ptr<AudioClip>> clips = MyAudioClips;
    for (const auto& clip : clips) {
        if (!clip) continue;
        AudioSource* player = audioSourceDescript.Get();
        if (!player) co_return;
        CaptionFollower::Follow(*player);
        player->SetClip(clip);
        player->Play();
        // Waiting for the clip's length keeps the next SetClip from cutting it off.
        co_await WaitSeconds(clip->Length());
    }
    co_await WaitFrame();
}

void UIDialogSpellMapGraphic::CloseUI() {
    if (instance == this) instance.Reset();
    GameObject::Destroy(gameObject());
}

void UIDialogSpellMapGraphic::OnDestroy() {
    // When a successor already holds instance, the old dialog's end leaves it alone.
    if (instance == this) instance.Reset();
}

std::vector<std::shared_ptr<AudioClip>> UIDialogSpellMapGraphic::NarrationClips(const std::string& id) {
    const LanguageType lt = Language::Get();
    return {DataGlobal::GetAudioClip(id, ClipCategory, lt), DataGlobal::GetAudioClip(id, ClipCategory, OtherLanguage(lt)),
            DataGlobal::GetAudioClip(id + "_des", ClipCategory, lt)};
}

std::string UIDialogSpellMapGraphic::WithLineFeeds(std::string text) {
    // Each two-character pair shrinks to one line feed and the search resumes behind it: in a\nb
    // the pair is found at 1 and replaced, and the search goes on from 2.
    for (size_t at = 0; (at = text.find("\\n", at)) != std::string::npos; ++at) text.replace(at, 2, "\n");
    return text;
}

GLOBE_COMPONENT(UIDialogSpellMapGraphic);

}  // namespace globe::app
