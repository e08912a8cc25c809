#pragma once
// The plain view for items without a 3-D model: the item's picture ("Texture_" + category + "/" + id +
// ".jpg"), its name in both languages, a description and a narration list (the two names, then the
// description) with a replay button. It ignores a model instance passed to it and leaves it alone.
//
// A content row that cannot be loaded leaves the template's texts and plays nothing; a picture that
// cannot be loaded at all stops the fill before the texts. The close button works from the moment the
// view opens, so the user can always leave it.
#include "app/content/ContentTable.h"
#include "app/detail/GUIDetail.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Task.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <memory>
#include <vector>

namespace globe::app {

class GUIDetailImageText : public GUIDetail {
public:
    Ref<RawImage> TextureContent;
    Ref<Text> TextLocalName;
    Ref<Text> TextNonlocalName;
    Ref<Text> TextContent;
    Ref<Text> TextNameTitle;
    Ref<Button> ButtonPlayAudio;
    Ref<Button> ButtonClose;

    static void Bind(ClassBinder<GUIDetailImageText>& b);

protected:
    void Create(GameObject* model, const std::string& id, std::function<void()> close) override;

private:
    static Task<> Fill(Ref<GUIDetailImageText> self, std::string id);
    static Task<> Set(Ref<GUIDetailImageText> self, ContentTable::Row data);
    FrameTask PlayAudioList();
    void Replay();

    // Empty until the fill has built it.
    std::vector<std::shared_ptr<AudioClip>> MyAudioClips;
    Ref<AudioSource> mAudioSource;

};

}  // namespace globe::app
