/*
 * Creates a picture view from a template and lets touches move and scale it. Add instantiates the
 * template and passes the content, the exit callback and the limits to Set; Start then runs Fit,
 * which wires the close buttons and, after the end of the frame, gives bgScale the picture's
 * proportions. Update turns one-finger movement into UpdatePoint and two-finger movement into
 * UpdateScale, which act on separate references, bgMove and bgScale.
 */
#include "app/textbook/GuiAlertTexture.h"

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "engine/ui/GifPlayer.h"
#include "engine/input/TouchGestures.h"

#include <algorithm>

namespace globe::app {

void GuiAlertTexture::Bind(ClassBinder<GuiAlertTexture>& b) {
    b.Field("rawImage", &GuiAlertTexture::rawImage)
        .Field("ButtonClose", &GuiAlertTexture::ButtonClose)
        .Field("ButtonClose1", &GuiAlertTexture::ButtonClose1)
        .Field("root", &GuiAlertTexture::root)
        .Field("bgScale", &GuiAlertTexture::bgScale)
        .Field("bgMove", &GuiAlertTexture::bgMove)
        .Field("minScale", &GuiAlertTexture::minScale)
        .Field("maxScale", &GuiAlertTexture::maxScale)
        .Field("distance", &GuiAlertTexture::distance);
}

namespace {

GuiAlertTexture* Create(const std::string& templateName) {
    GameObject* o = Instantiate(templateName);
    auto* view = o ? o->GetComponent<GuiAlertTexture>() : nullptr;
    // An instance without the component could not be filled or closed, so it is not left in the
    // scene.
    if (!view && o) GameObject::Destroy(o);
    return view;
}

}  // namespace

GuiAlertTexture* GuiAlertTexture::Add(std::shared_ptr<Texture> tex, std::function<void()> exit,
                                      const std::string& templateName, const std::string& title, float min, float max,
                                      float dis) {
    GuiAlertTexture* view = Create(templateName);
    if (view) view->Set(std::move(tex), std::move(exit), title, min, max, dis);
    return view;
}

GuiAlertTexture* GuiAlertTexture::Add(std::shared_ptr<GifImage> gif, std::function<void()> exit,
                                      const std::string& templateName, const std::string& title, float min, float max,
                                      float dis) {
    GuiAlertTexture* view = Create(templateName);
    if (view) view->Set(std::move(gif), std::move(exit), title, min, max, dis);
    return view;
}

void GuiAlertTexture::Set(std::shared_ptr<Texture> tex, std::function<void()> exit, const std::string&, float min,
                          float max, float dis) {
    // Without a texture the template's own picture stays, but the callback and the limits below
    // still apply.
    if (tex)
        if (RawImage* r = rawImage.Get()) r->texture = std::move(tex);
    callback = std::move(exit);
    minScale = min;
    maxScale = max;
    distance = dis;
}

void GuiAlertTexture::Set(std::shared_ptr<GifImage> gif, std::function<void()> exit, const std::string&, float min,
                          float max, float dis) {
    if (gif) GifPlayer::Play(rawImage.Get(), std::move(gif));
    callback = std::move(exit);
    minScale = min;
    maxScale = max;
    distance = dis;
}

void GuiAlertTexture::Start() { StartCoroutine("Fit", Fit()); }

FrameTask GuiAlertTexture::Fit() {
    // Wired before the wait, so the view can be closed even when the fitting below gives up.
    if (Button* b = ButtonClose.Get()) b->onClick.Add([this] { CloseUI(); }, this);
    if (Button* b = ButtonClose1.Get()) b->onClick.Add([this] { CloseUI(); }, this);
    // The references are resolved after this wait, so no raw pointer is held across it.
    co_await WaitEndOfFrame();
    RectTransform* area = root.Get();
    RectTransform* frame = bgScale.Get();
    RawImage* picture = rawImage.Get();
    if (!area || !frame || !picture || !picture->texture) co_return;
    const float W = area->Size().x, H = area->Size().y;
    const float w = static_cast<float>(picture->texture->Width()), h = static_cast<float>(picture->texture->Height());
    // These three are divisors below; if one is zero, the frame keeps its size.
    if (W <= 0 || w <= 0 || h <= 0) co_return;
    // Compares height to width to find the side that limits the picture. In an area of 1000 × 800,
    // a 400 × 200 picture (0.8 > 0.5) becomes 1000 × 500 and a 200 × 400 one (0.8 < 2) becomes 400
    // × 800.
    if (H / W > h / w)
        frame->SetSizeDelta({W, W * h / w});
    else
        frame->SetSizeDelta({H * w / h, H});
    if (RectTransform* r = picture->rectTransform()) r->SetAnchoredPosition({0, 0});
}

void GuiAlertTexture::CloseUI() {
    if (closing) return;
    // Set before the callback runs, so a callback that itself calls CloseUI returns at once
    // instead of recursing.
    closing = true;
    if (callback) callback();
    GameObject::Destroy(gameObject());
}

void GuiAlertTexture::UpdateScale(float f) {
    RectTransform* frame = bgScale.Get();
    if (!frame) return;
    // `f` is added, not multiplied: with a limit of 5, 4.9 + 0.3 gives 5. The clamp needs minScale
    // to be no greater than maxScale.
    const float s = std::clamp(frame->LocalScale().x + f, minScale, maxScale);
    frame->SetLocalScale({s, s, s});
}

void GuiAlertTexture::UpdatePoint(Vector2 offset) {
    RectTransform* frame = bgMove.Get();
    if (!frame) return;
    const Vector2 before = frame->AnchoredPosition();
    frame->Translate({offset.x, offset.y, 0});
    // A step that ends outside the circle is undone whole, not shortened: with a limit of 2048, a
    // move from 2040 to 2050 leaves the frame at 2040.
    if (frame->AnchoredPosition().Magnitude() > distance) frame->SetAnchoredPosition(before);
}

bool GuiAlertTexture::IsMove(Vector2 a, Vector2 b) { return gestures::SameWay(a, b); }

bool GuiAlertTexture::isEnlarge(Vector2 oldP1, Vector2 oldP2, Vector2 newP1, Vector2 newP2) {
    return gestures::Spreading(oldP1, oldP2, newP1, newP2);
}

void GuiAlertTexture::Update() {
    const int count = Input::TouchCount();
    if (count == 1) {
        const Touch t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Moved) UpdatePoint(t.deltaPosition);
        return;
    }
    if (count < 2) return;
    const Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
    // Starts the comparison afresh when the second finger lands; otherwise it would use points
    // left by the previous gesture.
    if (t1.phase == TouchPhase::Began) {
        lastPoint1 = t0.position;
        lastPoint2 = t1.position;
    }
    if ((t0.phase == TouchPhase::Moved || t1.phase == TouchPhase::Moved) && !IsMove(t0.deltaPosition, t1.deltaPosition)) {
        // The difference of the two movements sets the step: 6 and −4 pixels along x differ by 10,
        // which gives 0.1. A length has no sign, so the spread of the fingers decides between
        // growing and shrinking.
        float f = (t0.deltaPosition - t1.deltaPosition).Magnitude() * 0.01f;
        if (!isEnlarge(lastPoint1, lastPoint2, t0.position, t1.position)) f = -f;
        UpdateScale(f);
    }
    // Stored even when nothing was scaled, so the next frame is compared with this one and not
    // with an older one.
    lastPoint1 = t0.position;
    lastPoint2 = t1.position;
}

GLOBE_COMPONENT(GuiAlertTexture);

}  // namespace globe::app
