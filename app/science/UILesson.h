#pragma once
// The lesson view: one lesson's pages, each with its model (the template named by the page id, under a
// model parent), name, pinyin line, description and narration; a row of element buttons to jump between
// pages, an audio button, a text button sliding the text panel out and in, and a back button.
//
// A lesson loads hidden unless a reveal (Visible(true)) came while it loaded; the science scene decides
// when it shows. The open lesson is `Instance` until it closes; closing calls the exit action first, then
// removes the model, the model parent and the view. The sound-effect switch governs every narration.
//
// Content errors stop the step they hit: a lesson id without a row loads nothing and connects no
// buttons; a page without its model template stops that page switch once the old model is gone, leaving
// the previous page's texts, markers and narration.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Task.h"
#include "engine/core/Vector.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace globe::app {

class UILesson : public Component {
public:
    Ref<Text> TextPinyin;
    Ref<Text> TextName;
    Ref<Text> TextDescription;
    Ref<Button> ButtonAudio;
    Ref<Button> ButtonText;
    Ref<Button> ButtonBack;
    Ref<RectTransform> RT;
    Ref<AudioSource> m_AudioSource;
    std::shared_ptr<AudioClip> m_AudioClip;
    int currentPage = 0;
    Ref<Transform> MeshParent;
    Ref<GameObject> ClassesModel;
    std::string LessonID;
    int PageID = 0;
    std::vector<std::string> LessonData;
    std::vector<std::string> Pinyins, Names, Descriptions, ChildButtons;
    std::vector<Ref<GameObject>> ChildButtonsSelectPoint;
    static inline Ref<UILesson> Instance;
    std::function<void()> ActionExit;
    bool textVisible = true;
    Ref<Transform> Transformext;
    Ref<GameObject> EntityOpen;
    Ref<GameObject> EntityClose;
    static inline Ref<Canvas> mCanvas;
    static inline Ref<RectTransform> mRectTransform;

    UILesson() { wantsUpdate = wantsLateUpdate = false; }

    // Creates an empty "Root" as the model parent, then the view.
    static UILesson* Create(const std::string& id, std::function<void()> exit, Button* back);
    static UILesson* Create(const std::string& id, std::function<void()> exit, Transform* plane, Button* back);
    // Shows or hides the open lesson; while it loads, the request is kept and applied when it ends.
    static void Visible(bool visible);
    void ChangeVisible(bool visible);
    void SetLessonElement(int page);
    void CreatElementButtons();
    void PlayAudioClip(int page);
    // The audio button: stops the narration and, with the sound-effect switch on, plays it from the start.
    void ResetAudioState();
    // The text button: slides the text panel out or back over half a second.
    void ChangeTextVisible();
    // The open lesson's page id (lesson id + "_" + page), or none.
    static std::optional<std::string> GetLessonPageID();
    // An element panel opening over the open lesson stops its narration (true); false does nothing.
    static void SetSecondaryUI(bool inSecond);
    void InSecondaryUI(bool inSecond);
    // A world point on the last loaded lesson's reference rectangle (z = 0).
    static Vector3 WorldToUIPoint(const Vector3& worldPoint);
    void DestroyClasses();
    static void TryClose();

    // The lesson is still loading its row.
    bool Loading() const { return loading; }
    static void Bind(ClassBinder<UILesson>& b);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    static Task<> AddInfo(Ref<UILesson> self, std::string infoID, std::function<void()> exit, Ref<Transform> plane,
                          Ref<Button> back);
    static UILesson* Open();

    bool loading = false;
    bool showWhenLoaded = false;
    bool closed = false;
};

}  // namespace globe::app
