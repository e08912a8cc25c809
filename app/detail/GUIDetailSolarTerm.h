#pragma once
// A solar term beside its model (orbited through the detail camera rig, its ground hidden): state A, a
// compact title panel, and state B, an information panel whose two modes narrate the description or the
// customs. The texts come from columns 1 to 6 of the term's row, the pictures are the description
// picture (one for both languages), the customs and the date pictures of the UI language; the name is
// sounded on the effects player while the description narrates. A photo of the model can be taken.
//
// The close button works from the moment the view opens. The mode buttons' pictures and texts are
// switched by the template (their click calls); the code fires ButtonInfo's click to pick the
// description mode.
#include "app/content/ContentTable.h"
#include "app/detail/GUIDetail.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Task.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <memory>

namespace globe::app {

class GUIDetailSolarTerm : public GUIDetail {
public:
    Ref<Text> TitleLeft;
    Ref<Text> Day;
    Ref<Text> Title;
    Ref<Text> Pinyin;
    Ref<Text> NonlocalName;
    Ref<Text> TextInfo;
    Ref<Text> TextCustom;
    Ref<RawImage> RawImageInfo;
    Ref<RawImage> RawImageDate;
    Ref<RawImage> TextureCustom;
    Ref<AudioSource> audioSource;
    Ref<RectTransform> UIStateA;
    Ref<RectTransform> UIStateB;
    Ref<Button> ButtonPhoto;
    Ref<Button> ButtonClose;
    Ref<Button> ButtonInfo;
    Ref<GameObject> GO_ButtonInfo;

    // Animated switch between state A and state B.
    void SwitchState();
    // The same without animation; also shows the opening button only in state A.
    void SwitchStateVESKY();
    // Narrate the description / the customs, unless that clip is already playing.
    void SetInfoModeInfo();
    void SetInfoModeCustom();
    bool PanelVisible() const { return visiblePanel; }

    static Task<> Set(Ref<GUIDetailSolarTerm> self, ContentTable::Row data);
    static void Bind(ClassBinder<GUIDetailSolarTerm>& b);

protected:
    void Create(GameObject* model, const std::string& id, std::function<void()> close) override;

private:
    static Task<> Fill(Ref<GUIDetailSolarTerm> self, std::string id);
    void PlayMode(const std::shared_ptr<AudioClip>& clip);
    void SetState();
    void TackPhoto();
    void OnClosing() override;

    std::shared_ptr<AudioClip> AudioClipName;
    std::shared_ptr<AudioClip> AudioClipInfo;
    std::shared_ptr<AudioClip> AudioClipCustom;
    bool visiblePanel = false;

};

}  // namespace globe::app
