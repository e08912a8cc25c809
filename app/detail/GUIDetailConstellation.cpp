/*
 * Shows a constellation's picture beside its model and narrates it once. Create keeps the model
 * for closing and starts Fill, which loads the row and passes it to Set; Set loads the picture,
 * then starts the narration as a coroutine on the view. The loads run on while the user may close
 * the view, so both tasks hold a Ref and look the view up again after each wait.
 */
#include "app/detail/GUIDetailConstellation.h"

#include "app/content/DataDefine.h"
#include "app/content/ReadFile.h"
#include "app/detail/DetailNarration.h"
#include "app/globe/ArCamera.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace globe::app {

void GUIDetailConstellation::Bind(ClassBinder<GUIDetailConstellation>& b) {
    b.Field("RawImageConstellation", &GUIDetailConstellation::RawImageConstellation)
        .Field("ButtonClose", &GUIDetailConstellation::ButtonClose);
}

void GUIDetailConstellation::Create(GameObject* modelInstance, const std::string& id, std::function<void()> close) {
    KeepForClose(std::move(close), modelInstance);
    // Wired at once, so that a row that never loads still lets the user leave.
    if (auto* b = ButtonClose.Get()) b->onClick.Add([this] { Close(); }, this);
    Fill(Ref<GUIDetailConstellation>(this), id);
}

Task<> GUIDetailConstellation::Fill(Ref<GUIDetailConstellation> self, std::string id) {
    ContentTable::Row row = co_await DataDefine::GetData(std::move(id));
    if (!OpenView(self)) co_return;  // closed while the row was loading
    Set(self, std::move(row));
}

Task<> GUIDetailConstellation::Set(Ref<GUIDetailConstellation> self, ContentTable::Row data) {
    GUIDetailConstellation* view = OpenView(self);
    if (!view) co_return;
    // An audio source already on the object is used; one is added if there is none.
    view->audioSource = view->GetComponent<AudioSource>();
    if (!view->audioSource) view->audioSource = view->gameObject()->AddComponent<AudioSource>();
    const std::string id = Column(data, 0);
    const std::string picturePath = "Texture_Constellation/" + id + "_" + ShortCodeOf(Language::Get()) + ".png";
    Log::Debug("{}##########", picturePath);
    std::shared_ptr<Texture> picture = co_await ReadFile::GetTexture(picturePath);
    // The pointer from before the wait may be stale by now, so it is taken anew before anything is
    // written.
    if (!(view = OpenView(self))) co_return;  // closed while the picture was loading
    if (auto* image = view->RawImageConstellation.Get()) image->texture = std::move(picture);
    view->StartCoroutine("IStartPlayAudioClips", view->IStartPlayAudioClips(NameAndDescriptionClips(id)));
}

FrameTask GUIDetailConstellation::IStartPlayAudioClips(std::vector<std::shared_ptr<AudioClip>> audioClips) {
    return PlayInTurn(audioSource, std::move(audioClips), true);
}

// Close calls this after the kept `close` and before it destroys the model and the view.
void GUIDetailConstellation::OnClosing() { ArCamera::SetBg(false); }

GLOBE_COMPONENT(GUIDetailConstellation);

}  // namespace globe::app
