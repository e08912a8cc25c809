/*
 * Takes a photo of the screen and shows it in a panel that removes itself; a separate button
 * component writes a screenshot to a PNG file. Create makes the panel and AddInfo starts the
 * capture, whose callback leads to ShowPhoto, the finish function and Animate, which destroys the
 * panel at its end. While instance is set, further requests are ignored, so the next photo depends
 * on that last step.
 */
#include "app/shell/GUITakePhoto.h"

#include "app/content/alerts/GUIAlertText.h"
#include "app/content/language/Language.h"
#include "app/content/language/LanguageTranslate.h"
#include "app/content/sound/SoundEmitter.h"
#include "app/content/tweens/Tweens.h"
#include "app/shell/Screenshot.h"
#include "engine/backend/Application.h"
#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"

#include <fstream>

namespace globe::app {
namespace {

void Toast(const std::string& id) {
    auto it = LanguageTranslate::Data.find(id);
    if (it != LanguageTranslate::Data.end())
        GUIAlertText::Add(it->second);
    else
        Log::Error("translation {} not found", id);
}

}  // namespace

void GUITakePhoto::Bind(ClassBinder<GUITakePhoto>& b) {
    b.Field("ImagePhoto", &GUITakePhoto::ImagePhoto)
        .Field("TransformSide", &GUITakePhoto::TransformSide)
        .Message("SavePhotoState", &GUITakePhoto::SavePhotoState);
}

void GUITakePhoto::CreateWithoutCanvasOf(Component& view) {
    if (instance) return;  // one photo at a time; the canvas stays as it is
    // Held as a Ref because the canvas may be gone by the time the photo is captured; the callback
    // then does nothing.
    Ref<Canvas> canvas(view.GetComponentInParent<Canvas>());
    if (auto* c = canvas.Get()) c->SetEnabled(false);
    Create([canvas] {
        if (auto* c = canvas.Get()) c->SetEnabled(true);
    });
    // No photo panel could be opened: nothing will give the canvas back, so do it now.
    if (!instance)
        if (auto* c = canvas.Get()) c->SetEnabled(true);
}

// When a photo is already being shown or no panel can be made, finish is dropped without a call;
// CreateWithoutCanvasOf detects the second case by the unset instance.
void GUITakePhoto::Create(std::function<void()> finish) {
    if (instance) return;
    GameObject* panel = Instantiate("GUITakePhoto_" + NameOf(Language::Get()));
    if (!panel) return;
    auto* photo = panel->GetComponentInChildren<GUITakePhoto>(true);
    if (!photo) {
        Log::Error("the photo template has no GUITakePhoto");
        // Without the component no Animate would ever remove this panel, so it goes here.
        GameObject::Destroy(panel);
        return;
    }
    instance = photo;
    photo->AddInfo(std::move(finish));
}

void GUITakePhoto::AddInfo(std::function<void()> finish) {
    ActionFinish = std::move(finish);
    // The capture answers later, so its callback checks through a Ref that the panel still exists.
    Ref<GUITakePhoto> self(this);
    Screenshot::TakeScreenshot(
        [self](std::shared_ptr<Sprite> sprite) {
            if (auto* s = self.Get()) s->ShowPhoto(std::move(sprite));
        },
        gameObject()->Name(), "SavePhotoState", this);
    SoundEmitter::PlayAudioClipSound("takePhoto");
}

void GUITakePhoto::ShowPhoto(std::shared_ptr<Sprite> sprite) {
    if (auto* image = ImagePhoto.Get()) image->sprite = std::move(sprite);
    // Runs only once the sprite has arrived, so a canvas hidden for the photo does not come back
    // into the picture.
    if (ActionFinish) ActionFinish();
    if (auto* side = TransformSide.Get()) side->gameObject()->SetActive(true);
    // Also without its frame the panel goes when its time is over: a panel left behind would refuse
    // every later photo.
    StartCoroutine("Animate", Animate());
}

// The frame shrinks to 0.8 and tilts by 5 degrees in 0.3 seconds, rests until second 1, then
// shrinks to nothing; the panel is destroyed after about 1.3 seconds.
FrameTask GUITakePhoto::Animate() {
    if (RectTransform* side = TransformSide.Get()) {
        side->SetLocalScale(Vector3::one);
        side->SetLocalEulerAngles(Vector3::zero);
        DoScale::Add(side, {0.8f, 0.8f, 0.8f}, 0.3f);
        DoRotate::Add(side, {0, 0, 5}, 0.3f);
    }
    co_await WaitSeconds(1);
    if (RectTransform* side = TransformSide.Get()) DoScale::Add(side, Vector3::zero, 0.3f);
    // As long as the closing tween; a shorter wait would cut it off.
    co_await WaitSeconds(0.3f);
    GameObject::Destroy(gameObject());
}

void GUITakePhoto::SavePhotoState(const std::string& isTrue) { Toast(isTrue == "true" ? "11" : "12"); }

void GUITakePhoto::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void ScreenshotTest::Bind(ClassBinder<ScreenshotTest>& b) { b.Field("mButton", &ScreenshotTest::mButton); }

void ScreenshotTest::Start() {
    gameObject()->KeepAcrossSceneLoads();
    if (auto* b = mButton.Get()) b->onClick.Add([this] { StartCoroutine("Capture", Capture()); }, this);
}

FrameTask ScreenshotTest::Capture() {
    GameObject* button = mButton ? mButton->gameObject() : nullptr;
    // Hidden before the wait for the end of the frame, so that the button is not in the
    // screenshot.
    if (button) button->SetActive(false);
    co_await WaitEndOfFrame();
    Texture shot;
    Engine::Current()->GetBackend().CaptureScreen(shot);
    auto png = shot.EncodeToPNG();
    auto file = Application::PersistentDataPath() / ("ScreenCapture" + NumberText(Time::TimeSinceStart()) + ".png");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    co_await WaitFrame();
    co_await WaitEndOfFrame();
    // button is a raw pointer kept over several waits, so mButton is tested again to make sure
    // that the object still exists.
    if (button && mButton) button->SetActive(true);
}

GLOBE_COMPONENT(GUITakePhoto);
GLOBE_COMPONENT(ScreenshotTest);

}  // namespace globe::app
