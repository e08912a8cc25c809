#pragma once
// A region of the world: its map picture ("Texture_WorldSection/" + id + ".png", the same in both
// languages), its name in both languages and a description, narrated once when the view opens (the two
// names, then the description). It ignores a model instance passed to it.
//
// The close button works from the moment the view opens; a row that cannot be loaded leaves the
// template's texts and plays nothing, and a picture that cannot be loaded at all stops the fill.
#include "app/content/ContentTable.h"
#include "app/detail/GUIDetail.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Task.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FrameTask.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <memory>
#include <vector>

namespace globe::app {

class GUIDetailWorldSection : public GUIDetail {
public:
    Ref<RawImage> TextureArea;
    Ref<Text> TextLocalName;
    Ref<Text> TextNonlocalName;
    Ref<Text> TextContent;
    Ref<Button> ButtonClose;

    static void Bind(ClassBinder<GUIDetailWorldSection>& b);

protected:
    void Create(GameObject* model, const std::string& id, std::function<void()> close) override;

private:
    static Task<> Fill(Ref<GUIDetailWorldSection> self, std::string id);
    static Task<> Set(Ref<GUIDetailWorldSection> self, ContentTable::Row data);
    FrameTask Initialize();

    std::vector<std::shared_ptr<AudioClip>> MyAudioClips;
    Ref<AudioSource> mAudioSource;

};

}  // namespace globe::app
