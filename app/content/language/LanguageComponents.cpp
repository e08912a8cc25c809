/*
 * Applies the current language to scene objects, whose names select the picture file or the
 * translation id. Most of the components here do it once when they start and again on each
 * LanguageListener event; HideInLanguage decides once. Picture loads suspend the method, so the
 * component and its target are checked again after each load, while the texts are set in one go
 * from the table that is loaded at that moment.
 */
#include "app/content/language/LanguageComponents.h"

#include "app/content/ReadFile.h"
#include "app/content/language/Language.h"
#include "app/content/language/LanguageTranslate.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Listen.h"

namespace globe::app {
namespace {

// Removes every occurrence of the prefix, wherever it stands: "Text_82" gives "82", the id in the
// translation table. The prefix must not be empty, or the loop would find it forever.
std::string Without(std::string name, const std::string& prefix) {
    for (size_t at; (at = name.find(prefix)) != std::string::npos;) name.erase(at, prefix.size());
    return name;
}

}  // namespace

std::string LanguagePicturePath(const std::string& objectName, LanguageType lt) {
    return "Texture_Language/" + objectName + "_" + NameOf(lt) + ".png";
}

// --- GUIAutoLanguage ---

void GUIAutoLanguage::Bind(ClassBinder<GUIAutoLanguage>& b) {
    b.Field("m_Image", &GUIAutoLanguage::m_Image)
        .Field("m_RawImage", &GUIAutoLanguage::m_RawImage)
        .Field("m_Text", &GUIAutoLanguage::m_Text)
        .Field("m_SolidText", &GUIAutoLanguage::m_SolidText)
        .Field("m_SolidTextPro", &GUIAutoLanguage::m_SolidTextPro);
}

void GUIAutoLanguage::Start() {
    // Joined before the first update, so a switch that comes while the first pictures are still
    // loading is heard too.
    Listen(Language::LanguageListener, this, [this](LanguageType lt) { LanguageChanged(lt); });
    LanguageChanged(Language::Get());
}

Task<> GUIAutoLanguage::LanguageChanged(LanguageType llt) {
    // A Ref can tell after each wait whether the component still exists; `this` alone cannot.
    // Members may be touched after a co_await only once `self` has been checked.
    Ref<GUIAutoLanguage> self(this);
    // The lists are copied: the component may be destroyed while a picture loads.
    auto images = m_Image;
    auto rawImages = m_RawImage;
    for (auto& image : images) {
        if (!image) continue;
        auto texture = co_await ReadFile::GetTexture(LanguagePicturePath(image->gameObject()->Name(), llt));
        if (!self) co_return;
        // The image itself may have gone during the load even though the component is still there,
        // so it is fetched again from its Ref.
        if (auto* target = image.Get())
            target->sprite = Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->Width()),
                                                          static_cast<float>(texture->Height())));
    }
    for (auto& raw : rawImages) {
        if (!raw) continue;
        auto texture = co_await ReadFile::GetTexture(LanguagePicturePath(raw->gameObject()->Name(), llt));
        if (!self) co_return;
        if (auto* target = raw.Get()) target->texture = texture;
    }
    // Nothing below waits, so the member lists are used without a copy. The texts come from the
    // loaded table and not from `llt`, which is why the table must be switched before the
    // listeners are told.
    for (auto& text : m_Text)
        if (auto* t = text.Get()) t->SetText(LanguageTranslate::Text(Without(t->gameObject()->Name(), "Text_")));
    for (auto& text : m_SolidText)
        if (auto* t = text.Get()) t->SetText(LanguageTranslate::Text(Without(t->gameObject()->Name(), "SolidText_")));
    for (auto& text : m_SolidTextPro)
        if (auto* t = text.Get())
            t->SetText(LanguageTranslate::Text(Without(t->gameObject()->Name(), "SolidTextPro_")));
}

// --- LanguageAutoTexture ---

void LanguageAutoTexture::Bind(ClassBinder<LanguageAutoTexture>& b) { b.Field("mRawImage", &LanguageAutoTexture::mRawImage); }

void LanguageAutoTexture::Start() {
    // Replaces whatever the template bound to the field with the RawImage on this same object.
    mRawImage = GetComponent<RawImage>();
    Listen(Language::LanguageListener, this, [this](LanguageType lt) { Set(lt); });
    Set(Language::Get());
}

Task<> LanguageAutoTexture::Set(LanguageType llt) {
    Ref<LanguageAutoTexture> self(this);
    auto texture = co_await ReadFile::GetTexture(LanguagePicturePath(gameObject()->Name(), llt));
    // The object may have been destroyed during the load, and mRawImage with it.
    if (!self) co_return;
    if (auto* raw = mRawImage.Get()) raw->texture = texture;
}

// --- HideInLanguage ---

void HideInLanguage::Start() {
    if (Language::Get() != LanguageType::CN) gameObject()->SetActive(false);
}

// --- ModelLanguageChange ---

void ModelLanguageChange::Bind(ClassBinder<ModelLanguageChange>& b) { b.Field("GOs", &ModelLanguageChange::GOs); }

void ModelLanguageChange::Awake() {
    Change(Language::Get());
    Listen(Language::LanguageListener, this, [this](LanguageType lt) { Change(lt); });
}

void ModelLanguageChange::Change(LanguageType languageType) {
    auto index = static_cast<size_t>(languageType);
    // UNKNOW has the value 2, so with the usual two entries it falls outside the list and nothing
    // is shown. A shorter list is tolerated in the same way.
    if (index < GOs.size())
        if (GameObject* o = GOs[index].Get()) o->SetActive(true);
}

// --- IconButtonLanguage ---

void IconButtonLanguage::Bind(ClassBinder<IconButtonLanguage>& b) {
    b.Field("GO_ZH_CN", &IconButtonLanguage::GO_ZH_CN).Field("GO_EN", &IconButtonLanguage::GO_EN);
}

void IconButtonLanguage::Start() {
    Listen(Language::LanguageListener, this, [this](LanguageType lt) { UpdateLanguageName(lt); });
    UpdateLanguageName(Language::Get());
}

void IconButtonLanguage::UpdateLanguageName(LanguageType language) {
    // Both are hidden before one is shown, so a switch leaves no trace of the former language. Any
    // language but EN shows GO_ZH_CN, and either reference may be unset.
    if (GO_ZH_CN) GO_ZH_CN->SetActive(false);
    if (GO_EN) GO_EN->SetActive(false);
    GameObject* show = language == LanguageType::EN ? GO_EN.Get() : GO_ZH_CN.Get();
    if (show) show->SetActive(true);
}

GLOBE_COMPONENT(GUIAutoLanguage);
GLOBE_COMPONENT(LanguageAutoTexture);
GLOBE_COMPONENT(HideInLanguage);
GLOBE_COMPONENT(ModelLanguageChange);
GLOBE_COMPONENT(IconButtonLanguage);

}  // namespace globe::app
