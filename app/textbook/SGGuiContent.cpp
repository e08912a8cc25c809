/*
 * Shows the content page of a catalogue entry, whose row lists one or more content ids to page
 * through. Add opens or reuses the single instance, Set splits the ids, and SetContent loads one
 * of them: texts first, then a model, a still picture or a GIF, whichever is found first in that
 * order. Loading is asynchronous, so each run takes a number from request and stops once a newer
 * run or Close has changed it. The page also plays the dub, shows an overlay catalogue and hands
 * its model to the AR screens. The model and the audio player are separate objects that it must
 * destroy itself.
 */
#include "app/textbook/SGGuiContent.h"

#include "app/content/DataDefine.h"
#include "app/content/alerts/DamagedContentNotice.h"
#include "app/content/SplitText.h"
#include "app/content/sound/Captions.h"
#include "app/globe/ArCamera.h"
#include "app/textbook/GuiAlertTexture.h"
#include "app/textbook/ItemCatalogue.h"
#include "app/textbook/SGArCamera.h"
#include "app/textbook/SGGuiScanning.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

namespace globe::app {

void SGGuiContent::Bind(ClassBinder<SGGuiContent>& b) {
    b.Field("rtParent", &SGGuiContent::rtParent)
        .Field("rawInmage", &SGGuiContent::rawInmage)
        .Field("rawImageCamera", &SGGuiContent::rawImageCamera)
        .Field("textContent", &SGGuiContent::textContent)
        .Field("buttonClose", &SGGuiContent::buttonClose)
        .Field("textTitle", &SGGuiContent::textTitle)
        .Field("textTitle2", &SGGuiContent::textTitle2)
        .Field("textAllTitle", &SGGuiContent::textAllTitle)
        .Field("GoArButton", &SGGuiContent::GoArButton)
        .Field("buttonDetail", &SGGuiContent::buttonDetail)
        .Field("buttonDub", &SGGuiContent::buttonDub)
        .Field("buttonLeft", &SGGuiContent::buttonLeft)
        .Field("buttonRight", &SGGuiContent::buttonRight)
        .Field("buttonCatalogue", &SGGuiContent::buttonCatalogue)
        .Field("buttonAr", &SGGuiContent::buttonAr)
        .Field("textPage", &SGGuiContent::textPage)
        .Field("parent", &SGGuiContent::parent);
}

namespace {

// The id list in field 2 is separated by "&": "12&13&14" gives three pages.
std::vector<std::string> SplitIds(const std::string& text) { return SplitKeepingEmpty(text, '&'); }

std::string WithLineBreaks(std::string text) {
    // The table holds a line break as the two characters backslash and n. Each pair becomes one
    // newline, so the search goes on at the next character: in "a\nb" the pair at 1 is replaced
    // and the search resumes at 2.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

// The picture in the packaged file `name`, or null when it cannot be read or does not decode (a damaged
// one is reported).
std::shared_ptr<Texture> Picture(const std::optional<ReadFile::Bytes>& bytes, const std::string& name) {
    // An absent or empty file is not reported, because SetContent tries several file names in
    // turn; only bytes that fail to decode count as damaged.
    if (!bytes || bytes->empty()) return nullptr;
    auto texture = std::make_shared<Texture>();
    if (!texture->LoadImage(std::span<const uint8_t>(*bytes))) {
        Resources::WarnDamaged("picture", name);
        return nullptr;
    }
    return texture;
}

}  // namespace

SGGuiContent* SGGuiContent::Add(const std::string& title, const std::vector<std::string>& data, Catalogue catalogue,
                                std::function<void()> exit) {
    if (!instance) {
        GameObject* o = Instantiate("SGGuiContent");
        instance = o ? o->GetComponent<SGGuiContent>() : nullptr;
        if (!instance && o) GameObject::Destroy(o);
    }
    // An open page is refilled instead of replaced; Click relies on this to move to another entry.
    if (SGGuiContent* page = instance.Get()) page->Set(title, data, catalogue, std::move(exit));
    return instance.Get();
}

void SGGuiContent::Set(const std::string& title, const std::vector<std::string>& row, Catalogue cata,
                       std::function<void()> exit) {
    catalogue = cata;
    Exit = std::move(exit);
    DamagedContentNotice::Watch(gameObject());
    data = row;
    Log::Debug("{} {} {}", FieldOf(data, 0), FieldOf(data, 1), FieldOf(data, 2));
    indexes = SplitIds(FieldOf(data, 2));
    ShowText(textTitle2, title);
    SetContent(0);
}

Task<> SGGuiContent::SetContent(int k) {
    Ref<SGGuiContent> self(this);
    // Removing the clip silences the previous page and makes PlayDub load the dub of the new one.
    if (AudioSource* player = audioSource.Get()) player->SetClip(nullptr);
    StopGif();
    if (k < 0 || static_cast<size_t>(k) >= indexes.size()) co_return;
    current = k;
    // Takes over from any run still waiting: with request at 4 this run gets 5, and the older one
    // finds 5 instead of 4 after its await and stops.
    const int ticket = ++request;
    // Copied because Set may replace indexes while this run is suspended.
    const std::vector<std::string> ids = indexes;
    const std::string id = ids[static_cast<size_t>(k)];
    Log::Debug("内容ID：{}", id);
    // Must be checked after each co_await before the page is touched: the page may have been
    // destroyed, or another page requested, in the meantime.
    auto stale = [&self, ticket] { return !self || self->request != ticket; };

    const ContentTable::Row row = co_await DataDefine::GetData(id, Data_SG_Content);
    if (stale()) co_return;
    ShowText(self->textContent, WithLineBreaks(FieldOf(row, 2)));
    ShowText(self->textPage, std::to_string(k + 1) + "/" + std::to_string(ids.size()));
    ShowText(self->textTitle, FieldOf(row, 1));

    std::string strip;
    for (size_t i = 0; i < ids.size(); ++i) {
        const ContentTable::Row page = co_await DataDefine::GetData(ids[i], Data_SG_Content);
        if (stale()) co_return;
        if (i > 0) strip += "|";
        // The strip names all pages and highlights the current one: for titles A, B, C and k = 1
        // it is "A|<color=white>B</color>|C".
        strip += i == static_cast<size_t>(k) ? "<color=white>" + FieldOf(page, 1) + "</color>" : FieldOf(page, 1);
    }
    ShowText(self->textAllTitle, strip);

    // The previous model and picture stay visible until the texts are ready; from here both
    // display areas are cleared so that just the one needed is switched on again.
    if (GameObject* old = self->Go.Get()) GameObject::Destroy(old);
    self->Go.Reset();
    self->contentMesh.Reset();
    if (RectTransform* frame = self->rtParent.Get()) frame->gameObject()->SetActive(false);
    if (RawImage* view = self->rawImageCamera.Get()) view->gameObject()->SetActive(false);

    const std::string model = "SGBlueprint/" + id;
    // A model takes precedence: when one exists for the id, the picture files are not looked at.
    if (Resources::Exists(model, Template::Kind)) {
        if (RawImage* view = self->rawImageCamera.Get()) {
            view->gameObject()->SetActive(true);
            // Outside AR the scene's camera draws into Rt, so this view shows the model inside the
            // page.
            if (SG::ArCamera* camera = SG::ArCamera::sole.Get()) view->texture = camera->Rt;
        }
        ShowObject(self->GoArButton, true);
        self->Go = Instantiate(model);
        ArCamera::GivebackConsole();
        ArCamera::TakeConsole();
        if (GameObject* go = self->Go.Get()) self->contentMesh = go->GetComponentInChildren<ContentMesh>(true);
        // The page shows the variant without detail; EnterAr switches to the detailed one.
        if (ContentMesh* variants = self->contentMesh.Get()) variants->SetDetail(false);
        co_return;
    }
    // AR needs a model, so picture pages hide the button.
    ShowObject(self->GoArButton, false);
    const std::string jpg = "SGTexture/" + id + ".jpg", png = "SGTexture/" + id + ".png";
    std::shared_ptr<Texture> picture = Picture(co_await ReadFile::ReadBytes(jpg), jpg);
    if (stale()) co_return;
    // The png is read only when the jpg is missing or does not decode.
    if (!picture) {
        picture = Picture(co_await ReadFile::ReadBytes(png), png);
        if (stale()) co_return;
    }
    if (picture) {
        if (RectTransform* frame = self->rtParent.Get()) {
            frame->gameObject()->SetActive(true);
            frame->SetSizeDelta(FrameSize(picture->Width(), picture->Height()));
        }
        if (RawImage* image = self->rawInmage.Get()) image->texture = picture;
        co_return;
    }
    // The last resort; if this file is missing too, the page keeps only its texts.
    const auto gif = co_await ReadFile::ReadBytes("SGTexture/" + id + ".gif");
    if (stale()) co_return;
    self->AddGifData(gif);
}

Vector2 SGGuiContent::FrameSize(int w, int h) {
    // Guards the divisions below and falls back to a square.
    if (w <= 0 || h <= 0) return {imageWight, imageWight};
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The longer side becomes imageWight and the other keeps the proportion: 400 by 200 gives full
    // width and half of it as height, 200 by 400 the reverse. A square takes the last line and
    // fills both.
    if (w > h) return {imageWight, fh * imageWight / fw};
    return {fw * imageWight / fh, imageWight};
}

void SGGuiContent::AddGifData(const std::optional<ReadFile::Bytes>& bytes) {
    if (!bytes || bytes->empty()) return;
    auto gif = GifImage::Decode(std::span<const uint8_t>(*bytes));
    if (!gif) return;
    RectTransform* frame = rtParent.Get();
    if (frame) {
        // Here the width is fixed at imageWight and the height follows the proportion, so a 200 by
        // 100 GIF gets half of imageWight as height.
        frame->SetSizeDelta({imageWight, static_cast<float>(gif->Height()) * imageWight / static_cast<float>(gif->Width())});
        frame->gameObject()->SetActive(true);
    }
    // The player is kept so that StopGif can end it and OpenDetail can pass on the running
    // animation.
    animatedRawImage = GifPlayer::Play(rawInmage.Get(), std::move(gif));
}

void SGGuiContent::StopGif() {
    // Destroys just the player component; the image object it draws on remains for the next
    // picture.
    if (GifPlayer* player = animatedRawImage.Get()) GameObject::Destroy(player);
    animatedRawImage.Reset();
}

void SGGuiContent::Left() {
    if (current > 0) SetContent(current - 1);
}

void SGGuiContent::Right() {
    // The size is cast to int before subtracting, so an empty list gives -1 and nothing happens
    // instead of an unsigned wrap. With three pages, page index 2 is the last and stays.
    if (current < static_cast<int>(indexes.size()) - 1) SetContent(current + 1);
}

void SGGuiContent::PlayDub() {
    // The player is created on the first tap and reused for later pages.
    if (!audioSource) {
        GameObject* o = GameObject::Create("Audio_" + FieldOf(data, 0));
        auto* player = o->AddComponent<AudioSource>();
        player->SetLoop(false);
        player->SetPlayOnAwake(false);
        CaptionFollower::Follow(*player);
        audioSource = player;
    }
    AudioSource* player = audioSource.Get();
    // A second tap pauses. The clip stays set, so the next tap continues it without loading again.
    if (player->IsPlaying()) {
        player->Pause();
        return;
    }
    // The clip is missing on the first play and after each page change, since SetContent removes
    // it; the current id names the file to load.
    if (!player->Clip() && static_cast<size_t>(current) < indexes.size())
        player->SetClip(Resources::Load<AudioClip>("SGDub/" + indexes[static_cast<size_t>(current)]));
    player->Play();
}

void SGGuiContent::OpenDetail() {
    // The animation is checked first because it draws on the same image; without one, the texture
    // now on the image is opened.
    if (GifPlayer* player = animatedRawImage.Get()) {
        GuiAlertTexture::Add(player->Gif(), nullptr, "GuiAlertTexture", "", 0.3f, 5, 2048);
        return;
    }
    RawImage* image = rawInmage.Get();
    GuiAlertTexture::Add(image ? image->texture : nullptr, nullptr, "GuiAlertTexture", "", 0.3f, 5, 2048);
}

void SGGuiContent::PlaceCatalogueButton(bool shown) {
    if (Button* b = buttonCatalogue.Get())
        if (RectTransform* r = b->rectTransform()) r->SetAnchoredPosition(shown ? CatalogueShownAt : CatalogueHiddenAt);
}

Task<> SGGuiContent::SetCatalogue() {
    // Once built, the overlay is only shown or hidden, and the button moves to match the new
    // state.
    if (UICatalogue* view = uicatalogue.Get()) {
        GameObject* o = view->gameObject();
        o->SetActive(!o->ActiveSelf());
        PlaceCatalogueButton(o->ActiveSelf());
        co_return;
    }
    // Further taps during the load are ignored, otherwise each would start another load of the
    // same file.
    if (loadingCatalogue) co_return;
    loadingCatalogue = true;
    Ref<SGGuiContent> self(this);
    auto rows = co_await DataDefine::GetFile(CatalogueFile(catalogue));
    SGGuiContent* page = self.Get();
    if (!page) co_return;
    page->loadingCatalogue = false;
    page->Set(rows, page->catalogue, page->parent.Get());
    page->PlaceCatalogueButton(true);
}

void SGGuiContent::Set(const std::shared_ptr<const ContentTable>& rows, Catalogue catalog, Transform* t) {
    // The overlay is built once; later calls just show it.
    if (!uicatalogue) {
        Ref<SGGuiContent> self(this);
        uicatalogue = UICatalogue::Add(rows, catalog, t,
                                       [self](const std::string& title, const std::vector<std::string>& row) {
                                           if (SGGuiContent* page = self.Get()) page->Click(title, row);
                                       },
                                       catalog == Catalogue::Main ? "UICatalogueAlertMain" : "UICatalogueAlertTextbook");
    }
    if (UICatalogue* view = uicatalogue.Get()) view->gameObject()->SetActive(true);
}

void SGGuiContent::Click(const std::string& title, const std::vector<std::string>& row) {
    if (GameObject* old = Go.Get()) GameObject::Destroy(old);
    // The Ref is cleared along with the model, so AR cannot be entered with the old model while
    // the new entry loads.
    Go.Reset();
    StopGif();
    PlaceCatalogueButton(false);
    if (UICatalogue* view = uicatalogue.Get()) view->gameObject()->SetActive(false);
    // The page is still open, so this lands in Set on the same instance and starts at its first
    // id, keeping the catalogue and the exit callback.
    Add(title, row, catalogue, Exit);
}

void SGGuiContent::Close() {
    if (closing) return;
    closing = true;
    // Makes loads still in progress stale, so they cannot create a model for a page that is
    // closing.
    ++request;
    // The opener is told first, so the catalogue screen is shown again before this page goes away.
    if (Exit) Exit();
    if (GameObject* model = Go.Get()) GameObject::Destroy(model);
    GameObject::Destroy(gameObject());
    instance.Reset();
}

void SGGuiContent::EnterAr() {
    GameObject* model = Go.Get();
    // Picture pages have no model, so for them nothing changes.
    if (!model) return;
    // The page is hidden, not destroyed: it still owns the model and comes back through
    // ReturnFromAr.
    gameObject()->SetActive(false);
    SG::ArCamera::SetAr(true);
    if (ContentMesh* variants = contentMesh.Get()) variants->SetDetail(true);
    Ref<SGGuiContent> self(this);
    SGGuiScanning::Add(model, [self] {
        if (SGGuiContent* page = self.Get()) page->ReturnFromAr();
    });
}

// Undoes EnterAr: the page returns, the camera draws into Rt again and the variant without detail
// is chosen. The model is switched on explicitly because the AR model screen hides the one it is
// given until the target is found.
void SGGuiContent::ReturnFromAr() {
    gameObject()->SetActive(true);
    SG::ArCamera::SetAr(false);
    if (GameObject* model = Go.Get()) model->SetActive(true);
    if (ContentMesh* variants = contentMesh.Get()) variants->SetDetail(false);
}

void SGGuiContent::Start() {
    if (Button* b = buttonClose.Get()) b->onClick.Add([this] { Close(); }, this);
    if (Button* b = buttonLeft.Get()) b->onClick.Add([this] { Left(); }, this);
    if (Button* b = buttonRight.Get()) b->onClick.Add([this] { Right(); }, this);
    if (Button* b = buttonCatalogue.Get()) b->onClick.Add([this] { SetCatalogue(); }, this);
    if (Button* b = buttonAr.Get()) b->onClick.Add([this] { EnterAr(); }, this);
    if (Button* b = buttonDetail.Get()) b->onClick.Add([this] { OpenDetail(); }, this);
    if (Button* b = buttonDub.Get()) b->onClick.Add([this] { PlayDub(); }, this);
}

void SGGuiContent::OnDestroy() {
    // The player sits on an object of its own, created in PlayDub, so it would outlive the page
    // and could keep playing.
    if (AudioSource* player = audioSource.Get()) GameObject::Destroy(player->gameObject());
    // Covers a page destroyed without Close, such as on a scene change; after Close the model is
    // already being destroyed.
    if (GameObject* model = Go.Get()) GameObject::Destroy(model);
    if (instance.Get() == this) instance.Reset();
}

GLOBE_ON_ENGINE_START(SGGuiContentState) { SGGuiContent::ResetForNewEngine(); }

GLOBE_COMPONENT(SGGuiContent);

}  // namespace globe::app
