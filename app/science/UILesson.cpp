/*
 * Runs one lesson view from template to closing. Create publishes the view in Instance, hides it
 * and starts AddInfo, which waits for the lesson row, splits it into per-page lists, builds the
 * page buttons and shows page 0. Later page switches go through SetLessonElement, which swaps the
 * model, then the texts, then the narration. While loading is set, Visible just records the
 * request and AddInfo applies it at the end. Visible, TryClose, GetLessonPageID and SetSecondaryUI
 * all go through Open, which yields nothing once the lesson is closed.
 */
#include "app/science/UILesson.h"

#include "app/content/DataDefine.h"
#include "app/content/alerts/DamagedContentNotice.h"
#include "app/content/ReadFile.h"
#include "app/content/SplitText.h"
#include "app/content/sound/Captions.h"
#include "app/content/sound/SoundEmitter.h"
#include "app/content/tweens/Tweens.h"
#include "app/detail/DetailRow.h"
#include "app/science/UILessonUIElementButton.h"
#include "app/shell/StringConsole.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Listen.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

namespace globe::app {

namespace {

constexpr const char* kClipFolder = "AudioClip_PrimarySchoolScience/";
constexpr const char* kHidden = "empty";
const Vector3 kPanelOut{-221, 167.5f, 0};
const Vector3 kPanelIn{326.4f, 167.5f, 0};

// An index outside the list gives an empty string, so a column with fewer entries than pages
// yields blank text. The fallback is static because the result is a reference.
const std::string& Entry(const std::vector<std::string>& list, int index) {
    static const std::string none;
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : none;
}

// Shows `value` on the label, or hides the label when the entry is the word "empty".
void ShowOrHide(const Ref<Text>& label, const std::string& value) {
    Text* t = label.Get();
    if (!t) return;
    const bool shown = value != kHidden;
    t->gameObject()->SetActive(shown);
    if (shown) t->SetText(value);
}

// False while the view is hidden: PlayAudioClip then sets the clip without starting it, and
// OnEnable plays it when the lesson is shown.
bool Sounds(const AudioSource* player) {
    return player && player->Enabled() && player->gameObject()->ActiveInHierarchy();
}

}  // namespace

void UILesson::Bind(ClassBinder<UILesson>& b) {
    b.Field("TextPinyin", &UILesson::TextPinyin)
        .Field("TextName", &UILesson::TextName)
        .Field("TextDescription", &UILesson::TextDescription)
        .Field("ButtonAudio", &UILesson::ButtonAudio)
        .Field("ButtonText", &UILesson::ButtonText)
        .Field("ButtonBack", &UILesson::ButtonBack)
        .Field("RT", &UILesson::RT)
        .Field("m_AudioSource", &UILesson::m_AudioSource)
        .Field("Transformext", &UILesson::Transformext)
        .Field("EntityOpen", &UILesson::EntityOpen)
        .Field("EntityClose", &UILesson::EntityClose);
}

UILesson* UILesson::Create(const std::string& id, std::function<void()> exit, Button* back) {
    GameObject* root = GameObject::Create("Root");
    return Create(id, std::move(exit), root->transform(), back);
}

// The lesson takes over the object of `plane`: DestroyClasses destroys it along with the view.
UILesson* UILesson::Create(const std::string& id, std::function<void()> exit, Transform* plane, Button* back) {
    GameObject* view = Instantiate("UILesson");
    UILesson* lesson = view ? view->GetComponent<UILesson>() : nullptr;
    if (!lesson) {
        Log::Error("no lesson view template UILesson");
        if (view) GameObject::Destroy(view);
        return nullptr;
    }
    Instance = lesson;
    DamagedContentNotice::Watch(view);
    // Set before AddInfo starts, since that task clears it. The view is also hidden first, so that
    // SetLessonElement hides the model it creates.
    lesson->loading = true;
    view->SetActive(false);  // a lesson loads hidden
    AddInfo(Ref<UILesson>(lesson), id, std::move(exit), Ref<Transform>(plane), Ref<Button>(back));
    return lesson;
}

Task<> UILesson::AddInfo(Ref<UILesson> self, std::string infoID, std::function<void()> exit, Ref<Transform> plane,
                         Ref<Button> back) {
    {
        // The raw pointer is confined to this block because the view may be destroyed during the
        // wait below; it is looked up again from `self` afterwards.
        UILesson* l = self.Get();
        l->LessonID = infoID;
        l->MeshParent = plane;
        mRectTransform = l->RT;
        mCanvas = l->gameObject()->GetComponentInParent<Canvas>();
    }
    ContentTable::Row row = co_await DataDefine::GetData(infoID, StringConsole::PSSClassData);
    UILesson* l = OpenView(self);
    // DestroyClasses may have run during the wait, so `closed` is checked as well as the view's
    // existence.
    if (!l || l->closed) co_return;
    l->LessonData = row;
    // Empty entries are kept so that positions match page numbers: "a@@c" gives "a", "" and "c",
    // and page 2 still reads "c".
    l->Pinyins = SplitKeepingEmpty(Column(row, 5), '@');
    l->Names = SplitKeepingEmpty(Column(row, 4), '@');
    l->Descriptions = SplitKeepingEmpty(Column(row, 6), '@');
    l->ChildButtons = SplitKeepingEmpty(Column(row, 3), '@');
    // The buttons come before the first page because SetLessonElement switches on the select point
    // of its page.
    l->CreatElementButtons();
    l->currentPage = 0;
    l->SetLessonElement(0);
    if (!l->ClassesModel) co_return;  // the first page has no model: the lesson stops loading here

    if (Button* b = l->ButtonAudio.Get()) b->onClick.Add([self] { if (UILesson* x = self.Get()) x->ResetAudioState(); }, l);
    if (Button* b = l->ButtonText.Get()) b->onClick.Add([self] { if (UILesson* x = self.Get()) x->ChangeTextVisible(); }, l);
    auto close = [self] {
        if (UILesson* x = self.Get()) x->DestroyClasses();
    };
    if (Button* b = l->ButtonBack.Get()) b->onClick.Add(close, l);
    if (Button* b = back.Get()) Listen(b->onClick, l, close);
    l->ActionExit = std::move(exit);
    l->loading = false;
    l->ChangeVisible(l->showWhenLoaded);
}

UILesson* UILesson::Open() {
    UILesson* l = OpenView(Instance);
    return l && !l->closed ? l : nullptr;
}

void UILesson::Visible(bool visible) {
    UILesson* l = Open();
    if (!l) return;
    if (l->loading)
        l->showWhenLoaded = visible;
    else
        l->ChangeVisible(visible);
}

void UILesson::ChangeVisible(bool visible) {
    gameObject()->SetActive(visible);
    // The model hangs under MeshParent, not under the view, so it has to be switched separately.
    if (GameObject* model = ClassesModel.Get()) model->SetActive(visible);
}

void UILesson::OnEnable() {
    // The player starts the page's narration each time the lesson is shown.
    AudioSource* player = m_AudioSource.Get();
    if (player && player->Clip() && SoundEmitter::IsPlayAudioClipSound()) player->Play();
    // When the lookup gives the clip already held, this returns early and leaves the playback
    // started above alone.
    PlayAudioClip(PageID);
}

void UILesson::SetLessonElement(int page) {
    // Set before the model is created: the CreateNameUI markers inside it build their element ids
    // from PageID through GetLessonPageID.
    PageID = page;
    Vector3 position{0, 0, 0};
    // The new model takes over the old one's local position; the first page starts at the parent's
    // origin.
    if (GameObject* old = ClassesModel.Get()) {
        position = old->transform()->LocalPosition();
        GameObject::Destroy(old);
    }
    ClassesModel.Reset();
    // Lesson "L1" and page 2 give the template name "L1_2".
    const std::string pageId = LessonID + "_" + std::to_string(page);
    GameObject* model = Instantiate(pageId, MeshParent.Get());
    if (!model) {
        Log::Error("lesson page {} has no model template", pageId);
        return;
    }
    Transform* t = model->transform();
    t->SetLocalPosition(position);
    const Camera* camera = Camera::Main();
    // Half a turn from the camera's heading: camera yaw 30 gives model yaw 210, and without a
    // camera it is 180. Pitch and roll are set to 0, so a tilted camera doesn't tilt the model.
    const float yaw = camera ? camera->transform()->EulerAngles().y : 0;
    t->SetEulerAngles({0, yaw + 180, 0});
    t->SetLocalScale({1, 1, 1});
    if (!gameObject()->ActiveSelf()) model->SetActive(false);  // a hidden lesson keeps its model hidden
    ClassesModel = model;

    ShowOrHide(TextPinyin, Entry(Pinyins, page));
    ShowOrHide(TextName, Entry(Names, page));
    if (Text* d = TextDescription.Get()) d->SetText(Entry(Descriptions, page));
    // With fewer than two entries no buttons were built. Otherwise all points go off before the
    // page's own goes on, so a page outside the list leaves none lit.
    if (ChildButtonsSelectPoint.size() > 1) {
        for (auto& point : ChildButtonsSelectPoint)
            if (GameObject* p = point.Get()) p->SetActive(false);
        if (GameObject* p = page >= 0 && static_cast<size_t>(page) < ChildButtonsSelectPoint.size()
                                ? ChildButtonsSelectPoint[static_cast<size_t>(page)].Get()
                                : nullptr)
            p->SetActive(true);
    }
    PlayAudioClip(page);
}

void UILesson::CreatElementButtons() {
    const int n = static_cast<int>(ChildButtons.size());
    // One empty reference per entry, even when no buttons follow, keeps this list indexed by page
    // like ChildButtons.
    ChildButtonsSelectPoint.assign(static_cast<size_t>(n), Ref<GameObject>());
    if (n < 2) return;
    // Buttons span 800 units starting at x = -900. Five give a step of 200 and positions -900,
    // -700, -500, -300 and -100. The return above for n < 2 also keeps the divisor from being 0.
    const float step = 800.0f / static_cast<float>(n - 1);
    Ref<UILesson> self(this);
    for (int i = 0; i < n; ++i) {
        GameObject* o = Instantiate("UILessonUIElementButton", transform());
        auto* button = o ? o->GetComponent<UILessonUIElementButton>() : nullptr;
        if (!button) {
            Log::Error("no element button template UILessonUIElementButton");
            return;
        }
        if (RectTransform* rect = o->rectTransform()) {
            rect->SetSizeDelta({70, 70});
            rect->SetAnchoredPosition3D({step * static_cast<float>(i) - 900, 90, 0});
        }
        button->AddInfo([self](int page) { if (UILesson* l = self.Get()) l->SetLessonElement(page); }, i, ChildButtons[static_cast<size_t>(i)],
                        step, i == n - 1);
        ChildButtonsSelectPoint[static_cast<size_t>(i)] = button->GetPoint();
    }
}

void UILesson::PlayAudioClip(int page) {
    std::shared_ptr<AudioClip> clip = ReadFile::GetAudioClip(kClipFolder + LessonID + "_" + std::to_string(page));
    // The comparison is by pointer, not by content. Asking again for the held clip neither
    // restarts nor rewinds it.
    if (!clip || clip == m_AudioClip) return;
    m_AudioClip = clip;
    AudioSource* player = m_AudioSource.Get();
    if (!player) return;
    CaptionFollower::Follow(*player);
    player->SetClip(clip);
    // With the sound switch off or the view hidden, the clip is still set, ready for OnEnable or
    // ResetAudioState to play.
    if (SoundEmitter::IsPlayAudioClipSound() && Sounds(player)) player->Play();
}

void UILesson::ResetAudioState() {
    AudioSource* player = m_AudioSource.Get();
    if (!player) return;
    player->Stop();
    if (SoundEmitter::IsPlayAudioClipSound()) player->Play();
}

void UILesson::ChangeTextVisible() {
    const bool wasVisible = textVisible;
    // The flag flips at once, not when the slide ends, so another tap during the slide picks the
    // opposite target. EntityOpen shows while the text is out, EntityClose while it is in.
    textVisible = !wasVisible;
    if (Transform* panel = Transformext.Get()) DoMoveUIAnchors::Add(panel, wasVisible ? kPanelOut : kPanelIn, 0.5f);
    if (GameObject* open = EntityOpen.Get()) open->SetActive(!textVisible);
    if (GameObject* close = EntityClose.Get()) close->SetActive(textVisible);
}

std::optional<std::string> UILesson::GetLessonPageID() {
    UILesson* l = Open();
    if (!l) return std::nullopt;
    return l->LessonID + "_" + std::to_string(l->PageID);
}

void UILesson::SetSecondaryUI(bool inSecond) {
    if (UILesson* l = Open()) l->InSecondaryUI(inSecond);
}

void UILesson::InSecondaryUI(bool inSecond) {
    if (!inSecond) return;
    if (AudioSource* player = m_AudioSource.Get()) player->Stop();
}

Vector3 UILesson::WorldToUIPoint(const Vector3& worldPoint) {
    const Camera* camera = Camera::Main();
    RectTransform* rect = mRectTransform.Get();
    if (!camera || !rect) return {0, 0, 0};
    // Overlay canvases lay their UI out in screen pixels, so a screen point maps straight into the rect.
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    // The rect's own z replaces the screen point's z, so the conversion starts on the rect's
    // plane.
    const Vector3 local = rect->InverseTransformPoint({screen.x, screen.y, rect->Position().z});
    return {local.x, local.y, 0};
}

void UILesson::DestroyClasses() {
    if (closed) return;
    // Both steps come before ActionExit, so an exit action that calls TryClose doesn't close this
    // lesson twice, and a lesson it opens keeps its place in Instance.
    closed = true;
    if (Instance.Get() == this) Instance.Reset();
    if (ActionExit) ActionExit();
    if (GameObject* model = ClassesModel.Get()) GameObject::Destroy(model);
    if (Transform* parent = MeshParent.Get()) GameObject::Destroy(parent->gameObject());
    GameObject::Destroy(gameObject());
}

void UILesson::TryClose() {
    if (UILesson* l = Open()) l->DestroyClasses();
}

void UILesson::OnDestroy() {
    // Covers a view destroyed without DestroyClasses; a newer lesson already in Instance is left
    // there.
    if (Instance.Get() == this) Instance.Reset();
}

// These statics belong to no single view, so they are emptied on engine start.
GLOBE_ON_ENGINE_START(UILessonState) {
    UILesson::Instance.Reset();
    UILesson::mCanvas.Reset();
    UILesson::mRectTransform.Reset();
}

GLOBE_COMPONENT(UILesson);

}  // namespace globe::app
