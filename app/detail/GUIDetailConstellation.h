#pragma once
// The view of a constellation model: the constellation's picture in the UI language ("Texture_
// Constellation/" + id + "_" + short code + ".png", names written on it) beside the model, which frames
// itself (its template brings its own camera and sky), and its narration once: the two names, then the
// description, as one-shots. Closing destroys the model with its dressing.
//
// The close button works from the moment the view opens, even when the row never loads.
#include "app/content/ContentTable.h"
#include "app/detail/GUIDetail.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Task.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FrameTask.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

#include <memory>
#include <vector>

namespace globe::app {

class GUIDetailConstellation : public GUIDetail {
public:
    Ref<RawImage> RawImageConstellation;
    Ref<Button> ButtonClose;

    // Fills the view from the row: the picture, then the narration.
    static Task<> Set(Ref<GUIDetailConstellation> self, ContentTable::Row data);

    static void Bind(ClassBinder<GUIDetailConstellation>& b);

protected:
    void Create(GameObject* model, const std::string& id, std::function<void()> close) override;

private:
    static Task<> Fill(Ref<GUIDetailConstellation> self, std::string id);
    FrameTask IStartPlayAudioClips(std::vector<std::shared_ptr<AudioClip>> audioClips);
    void OnClosing() override;

    Ref<AudioSource> audioSource;
};

}  // namespace globe::app
