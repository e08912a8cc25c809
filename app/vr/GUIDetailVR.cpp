/*
 * Create builds the panorama content and wires both buttons at once; Build finishes the view after
 * the place's row has loaded. The mode calls go through static DetailGoVR functions, so they act
 * on the content created last. The camera stays covered from Create until Close, or until
 * OnDestroy when Close never ran, and the closing flag tells those two cases apart.
 */
#include "app/vr/GUIDetailVR.h"

#include "app/content/DataDefine.h"
#include "app/content/language/Language.h"
#include "app/detail/DetailNarration.h"
#include "app/globe/ArCamera.h"
#include "app/shell/DataGlobal.h"
#include "app/vr/DetailGoVR.h"
#include "engine/input/Input.h"

namespace globe::app {

void GUIDetailVR::Bind(ClassBinder<GUIDetailVR>& b) {
    b.Field("ButtonClose", &GUIDetailVR::ButtonClose)
        .Field("ButtonChange", &GUIDetailVR::ButtonChange)
        .Field("TextName", &GUIDetailVR::TextName)
        .Field("m_Image", &GUIDetailVR::m_Image)
        .Field("SpriteOn", &GUIDetailVR::SpriteOn)
        .Field("SpriteOff", &GUIDetailVR::SpriteOff)
        .Message("ChangeGyro", &GUIDetailVR::ChangeGyro);
}

void GUIDetailVR::Create(GameObject*, const std::string& id, std::function<void()> close) {
    content = DetailGoVR::Add(id);
    // The panorama fills the screen: the camera and the tracker rest until it closes.
    ArCamera::SetCovered(true);
    closeAction = std::move(close);
    if (auto* b = ButtonClose.Get()) b->onClick.Add([this] { Close(); }, this);
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<AudioSource>();
    if (auto* b = ButtonChange.Get()) b->onClick.Add([this] { ChangeGyro(); }, this);
    // Comes last because Build presses ButtonChange and plays through audioSource, so both must be
    // ready if the row is there at once.
    Build(Ref<GUIDetailVR>(this), id);
}

// Static with a Ref instead of this: the view may be destroyed during the await, so it is looked
// up again afterwards.
Task<> GUIDetailVR::Build(Ref<GUIDetailVR> self, std::string id) {
    ContentTable::Row row = co_await DataDefine::GetData(id, "Text_VR.csv");
    GUIDetailVR* view = OpenView(self);
    if (!view) co_return;  // closed while the row was loading
    SetText(view->TextName, Column(row, static_cast<size_t>(Language::Get()) + 1));
    view->mAudioClips = GetAudioClips(id);
    if (Input::GyroAvailable()) {
        // Goes through the button so that ChangeGyro updates the flag, the picture and the
        // controller together.
        if (auto* b = view->ButtonChange.Get()) b->Press();  // a panorama opens in gyroscope mode
    } else {
        // Without a gyroscope the phone cannot turn the view: it opens in touch mode, levelled on the
        // horizon, instead of staring at the floor until the user finds the switch.
        view->OffGyro();
    }
    view->PlayAudioList();
}

void GUIDetailVR::ChangeGyro() {
    if (gyro) {
        OffGyro();
        gyro = false;
    } else {
        OnGyro();
        gyro = true;
    }
}

void GUIDetailVR::OnGyro() {
    if (auto* i = m_Image.Get()) i->sprite = SpriteOn;
    DetailGoVR::OnGyro();
}

void GUIDetailVR::OffGyro() {
    if (auto* i = m_Image.Get()) i->sprite = SpriteOff;
    DetailGoVR::OffGyro();
}

std::vector<std::shared_ptr<AudioClip>> GUIDetailVR::GetAudioClips(const std::string& nameid) {
    return {DataGlobal::GetAudioClip(nameid), DataGlobal::GetAudioClip(nameid + "_des")};
}

void GUIDetailVR::PlayAudioList() { StartCoroutine("PlayAudioClips", PlayAudioClips()); }

// A plain function that hands on PlayInTurn's task, so Stop runs at the call itself, before the
// new coroutine is started.
FrameTask GUIDetailVR::PlayAudioClips() {
    if (auto* player = audioSource.Get()) player->Stop();
    return PlayInTurn(audioSource, mAudioClips);
}

void GUIDetailVR::Close() {
    // A second press before the object is gone must not run the caller's action again.
    if (closing) return;
    closing = true;
    ArCamera::SetCovered(false);
    if (closeAction) closeAction();
    if (GameObject* c = content.Get()) GameObject::Destroy(c);
    GameObject::Destroy(gameObject());
}

void GUIDetailVR::OnDestroy() {
    // Covers a view destroyed from outside, which would otherwise leave the camera covered.
    if (!closing) ArCamera::SetCovered(false);
}

GLOBE_COMPONENT(GUIDetailVR);

}  // namespace globe::app
