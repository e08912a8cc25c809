/*
 * Shows an item as picture, names and description, and reads it aloud with a replay button. Create
 * wires the buttons and starts Fill, which loads the row and passes it to Set; Set loads the
 * picture, writes the texts, builds the clip list and starts it. The list and the audio source
 * stay in the view so that Replay can start again without loading anything.
 */
#include "app/detail/GUIDetailImageText.h"

#include "app/content/DataDefine.h"
#include "app/content/ReadFile.h"
#include "app/detail/DetailNarration.h"
#include "engine/render/Texture.h"

namespace globe::app {
void GUIDetailImageText::Bind(ClassBinder<GUIDetailImageText>& b) {
    b.Field("TextureContent", &GUIDetailImageText::TextureContent)
        .Field("TextLocalName", &GUIDetailImageText::TextLocalName)
        .Field("TextNonlocalName", &GUIDetailImageText::TextNonlocalName)
        .Field("TextContent", &GUIDetailImageText::TextContent)
        .Field("TextNameTitle", &GUIDetailImageText::TextNameTitle)
        .Field("ButtonPlayAudio", &GUIDetailImageText::ButtonPlayAudio)
        .Field("ButtonClose", &GUIDetailImageText::ButtonClose);
}

void GUIDetailImageText::Create(GameObject*, const std::string& id, std::function<void()> close) {
    KeepForClose(std::move(close));
    // Wired before the row loads, so that a row that never loads still lets the user leave; a replay
    // before the fill has built the list plays nothing.
    if (auto* b = ButtonClose.Get()) b->onClick.Add([this] { Close(); }, this);
    if (auto* b = ButtonPlayAudio.Get()) b->onClick.Add([this] { Replay(); }, this);
    Fill(Ref<GUIDetailImageText>(this), id);
}

Task<> GUIDetailImageText::Fill(Ref<GUIDetailImageText> self, std::string id) {
    ContentTable::Row row = co_await DataDefine::GetData(std::move(id));
    if (!OpenView(self)) co_return;  // closed while the row was loading
    Set(self, std::move(row));
}

Task<> GUIDetailImageText::Set(Ref<GUIDetailImageText> self, ContentTable::Row data) {
    // Read once and kept across the wait, so the caption and the font size below follow the same
    // language.
    const LanguageType lt = Language::Get();
    const std::string category = DataDefine::SortTemp;
    GUIDetailImageText* view = self.Get();
    SetText(view->TextNameTitle, NonlocalNameCaption(lt));
    view->mAudioSource = view->GetComponent<AudioSource>();
    if (!view->mAudioSource) view->mAudioSource = view->gameObject()->AddComponent<AudioSource>();

    std::shared_ptr<Texture> picture = co_await ReadFile::GetTexture("Texture_" + category + "/" + Column(data, 0) + ".jpg");
    // Looked up again after the wait: the object may be gone, or marked for destruction, by the
    // time the picture arrives.
    view = OpenView(self);
    if (!view) co_return;  // closed while the picture was loading
    if (auto* image = view->TextureContent.Get()) image->texture = std::move(picture);

    SetText(view->TextLocalName, Column(data, 1));
    SetText(view->TextNonlocalName, Column(data, 2));
    SetText(view->TextContent, Column(data, 3));
    // The size depends on the UI language alone: 45 for English, 50 for any other, whatever the
    // length of the text.
    if (auto* t = view->TextContent.Get()) t->fontSize = lt == LanguageType::EN ? 45 : 50;

    // The list must be in place before the coroutine starts, because PlayAudioList copies it when
    // called.
    view->MyAudioClips = NameAndDescriptionClips(Column(data, 0));
    view->StartCoroutine("PlayAudioList", view->PlayAudioList());
}

FrameTask GUIDetailImageText::PlayAudioList() { return PlayInTurn(mAudioSource, MyAudioClips); }

// The sound is stopped first, since ending the coroutine stops the sequence and not necessarily
// the clip being heard. The running sequence is then stopped by its name, the same name Set used,
// so that two sequences don't play over each other; the new one begins at the first clip.
void GUIDetailImageText::Replay() {
    if (auto* player = mAudioSource.Get()) player->Stop();
    StopCoroutine("PlayAudioList");
    StartCoroutine("PlayAudioList", PlayAudioList());
}

GLOBE_COMPONENT(GUIDetailImageText);

}  // namespace globe::app
