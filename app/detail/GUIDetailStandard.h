#pragma once
// The view for items with a 3-D model of their own: the model before the detail camera rig, the name in
// both languages, a description and a narration list (the item's own sound, the two names, the
// description), with a camera mode that shows the model over the live camera picture and takes photos.
//
// A content row that cannot be loaded leaves the texts as the template has them and plays nothing; the
// close button works from the moment the view opens, so the user can always leave it. Missing clips are
// skipped with a debug line "<entry>***********<id>".
#include "app/content/ContentTable.h"
#include "app/detail/GUIDetail.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Task.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <array>
#include <memory>

namespace globe::app {

class GUIDetailStandard : public GUIDetail {
public:
    Ref<Button> ButtonClose;
    Ref<Button> ButtonLocal;
    Ref<Button> ButtonOpenCamera;
    Ref<Button> ButtonOpenModel;
    Ref<Button> ButtonPhoto;
    Ref<Text> TextName;
    Ref<Text> TextNonlocalName;
    Ref<Text> TextContent;
    Ref<Text> TextNameTitle;
    Ref<Text> TextNamePhoto;
    Ref<GameObject> PanelContent;
    Ref<GameObject> PanelCamera;

    static void Bind(ClassBinder<GUIDetailStandard>& b);

protected:
    void Create(GameObject* model, const std::string& id, std::function<void()> close) override;

private:
    static Task<> Fill(Ref<GUIDetailStandard> self, std::string id);
    void Set(ContentTable::Row row, Animator* animatorOfModel);
    void GetAudioClips(const std::string& nameid);
    void PlayAudioList();
    FrameTask Narrate();
    void ButtonSwitchUIClick(bool visible);
    void TackPhoto();
    void OnClosing() override;

    Ref<AudioSource> audioSource;
    std::array<std::shared_ptr<AudioClip>, 4> mAudioClips;
    Ref<Animator> animator;
    ContentTable::Row data;

    Ref<GameObject> modelInstance;
};

}  // namespace globe::app
