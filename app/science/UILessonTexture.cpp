/*
 * Puts a picture and its background over the view for as long as a LessonTextureID object is
 * active. That component creates the overlay in Start, holds it in EntityUI and passes on its own
 * enabling, disabling and destruction. The overlay loads its two pictures one after the other.
 */
#include "app/science/UILessonTexture.h"

#include "app/content/ItemId.h"
#include "app/content/ReadFile.h"
#include "engine/scene/Template.h"

namespace globe::app {

namespace {
constexpr const char* kFolder = "Texture_PrimarySchoolScience/UILessonTexture/";
}  // namespace

void UILessonTexture::Bind(ClassBinder<UILessonTexture>& b) {
    b.Field("m_RawImage", &UILessonTexture::m_RawImage).Field("m_RawImage_BG", &UILessonTexture::m_RawImage_BG);
}

UILessonTexture* UILessonTexture::Create(const std::string& id) {
    GameObject* o = Instantiate("UILessonTexture");
    UILessonTexture* overlay = o ? o->GetComponentInChildren<UILessonTexture>(true) : nullptr;
    if (!overlay) return nullptr;
    AddInfo(Ref<UILessonTexture>(overlay), id);
    return overlay;
}

Task<> UILessonTexture::AddInfo(Ref<UILessonTexture> self, std::string id) {
    // For id "L1" this loads "L1.png", then "L1_BG.png". The overlay is looked up after each wait,
    // and a picture arriving after it has gone is dropped.
    std::shared_ptr<Texture> picture = co_await ReadFile::GetTexture(kFolder + id + ".png");
    if (UILessonTexture* o = self.Get())
        if (RawImage* image = o->m_RawImage.Get()) image->texture = picture;
    std::shared_ptr<Texture> background = co_await ReadFile::GetTexture(kFolder + id + "_BG.png");
    if (UILessonTexture* o = self.Get())
        if (RawImage* image = o->m_RawImage_BG.Get()) image->texture = background;
}

void LessonTextureID::Start() {
    // The object's name selects the picture files, so renaming the object changes what is loaded.
    LessonID = WithoutClone(gameObject()->Name());
    LessonSecondary();
}

void LessonTextureID::LessonSecondary() {
    if (UILessonTexture* overlay = UILessonTexture::Create(LessonID)) EntityUI = overlay->gameObject();
}

void LessonTextureID::OnEnable() {
    // EntityUI is empty until Start has made the overlay, and stays so without a template; this
    // then does nothing.
    if (GameObject* ui = EntityUI.Get()) ui->SetActive(true);
}

void LessonTextureID::OnDisable() {
    if (GameObject* ui = EntityUI.Get()) ui->SetActive(false);
}

void LessonTextureID::OnDestroy() {
    if (GameObject* ui = EntityUI.Get()) GameObject::Destroy(ui);
}

GLOBE_COMPONENT(UILessonTexture);
GLOBE_COMPONENT(LessonTextureID);

}  // namespace globe::app
