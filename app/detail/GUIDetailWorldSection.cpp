/*
 * Shows a world region's map, names and description and narrates them once. Create starts Fill,
 * which waits for the row and passes it to Set; Set waits for the map before it writes any text,
 * then gathers the clips and starts the narration.
 */
#include "app/detail/GUIDetailWorldSection.h"

#include "app/content/DataDefine.h"
#include "app/content/ReadFile.h"
#include "app/content/language/Language.h"
#include "app/detail/DetailNarration.h"
#include "engine/render/Texture.h"

namespace globe::app {
void GUIDetailWorldSection::Bind(ClassBinder<GUIDetailWorldSection>& b) {
    // These strings are the template's field names and must not change with the members.
    b.Field("TextureArea", &GUIDetailWorldSection::TextureArea)
        .Field("TextLocalName", &GUIDetailWorldSection::TextLocalName)
        .Field("TextNonlocalName", &GUIDetailWorldSection::TextNonlocalName)
        .Field("TextContent", &GUIDetailWorldSection::TextContent)
        .Field("ButtonClose", &GUIDetailWorldSection::ButtonClose);
}

void GUIDetailWorldSection::Create(GameObject*, const std::string& id, std::function<void()> close) {
    KeepForClose(std::move(close));
    // Wired before the row loads, so that a row that never loads still lets the user leave.
    if (auto* b = ButtonClose.Get()) b->onClick.Add([this] { Close(); }, this);
    Fill(Ref<GUIDetailWorldSection>(this), id);
}

Task<> GUIDetailWorldSection::Fill(Ref<GUIDetailWorldSection> self, std::string id) {
    ContentTable::Row row = co_await DataDefine::GetData(std::move(id));
    if (!OpenView(self)) co_return;  // closed while the row was loading
    Set(self, std::move(row));
}

// The caller must pass a view that still exists, as Fill has just checked; self is used at once
// without a test.
Task<> GUIDetailWorldSection::Set(Ref<GUIDetailWorldSection> self, ContentTable::Row data) {
    GUIDetailWorldSection* view = self.Get();
    view->mAudioSource = view->GetComponent<AudioSource>();
    if (!view->mAudioSource) view->mAudioSource = view->gameObject()->AddComponent<AudioSource>();

    std::shared_ptr<Texture> map = co_await ReadFile::GetTexture("Texture_WorldSection/" + Column(data, 0) + ".png");
    // Fetched again, because the pointer from before the wait may be stale.
    view = OpenView(self);
    if (!view) co_return;  // closed while the picture was loading
    if (auto* image = view->TextureArea.Get()) image->texture = std::move(map);

    const LanguageType lt = Language::Get();
    SetText(view->TextLocalName, Column(data, 1));
    SetText(view->TextNonlocalName, Column(data, 2));
    SetText(view->TextContent, Column(data, 3));
    if (auto* t = view->TextContent.Get()) t->fontSize = lt == LanguageType::EN ? 45 : 50;

    // The clips must be stored before Initialize runs, since it hands them to PlayInTurn.
    view->MyAudioClips = NameAndDescriptionClips(Column(data, 0));
    view->StartCoroutine("Initialize", view->Initialize());
}

// Not a coroutine itself: it returns the task made by PlayInTurn, which StartCoroutine then runs.
FrameTask GUIDetailWorldSection::Initialize() { return PlayInTurn(mAudioSource, MyAudioClips); }

GLOBE_COMPONENT(GUIDetailWorldSection);

}  // namespace globe::app
