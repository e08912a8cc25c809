#pragma once
// Components that switch a panel's texts and pictures, or a model's language variant, by naming
// convention: a label named "Text_82" shows translation 82 (likewise "SolidText_" and "SolidTextPro_"
// for 3-D texts), and a picture object named "Title" shows "Texture_Language/Title_CN.png" in Chinese
// and "Texture_Language/Title_EN.png" in English.
#include "app/content/language/LanguageType.h"
#include "engine/core/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

#include <vector>

namespace globe::app {

// The packaged picture of a language-dependent object.
std::string LanguagePicturePath(const std::string& objectName, LanguageType lt);

class GUIAutoLanguage : public Component {
public:
    std::vector<Ref<Image>> m_Image;
    std::vector<Ref<RawImage>> m_RawImage;
    std::vector<Ref<Text>> m_Text;
    std::vector<Ref<TextMesh>> m_SolidText;
    std::vector<Ref<TextMeshPro>> m_SolidTextPro;

    // Pictures first, one after another, then texts. A failure (missing picture or id) stops the rest;
    // what was already updated stays.
    Task<> LanguageChanged(LanguageType llt);

    static void Bind(ClassBinder<GUIAutoLanguage>& b);

protected:
    void Start() override;
};

class LanguageAutoTexture : public Component {
public:
    Ref<RawImage> mRawImage;
    Task<> Set(LanguageType llt);
    static void Bind(ClassBinder<LanguageAutoTexture>& b);

protected:
    void Start() override;
};

// Hides its object before its first frame unless the language is Chinese; later switches do not change it.
class HideInLanguage : public Component {
protected:
    void Start() override;
};

class ModelLanguageChange : public Component {
public:
    std::vector<Ref<GameObject>> GOs;  // indexed by language: 0 Chinese, 1 English
    // Shows the variant of that language; hides none of the others.
    void Change(LanguageType languageType);
    static void Bind(ClassBinder<ModelLanguageChange>& b);

protected:
    void Awake() override;
};

class IconButtonLanguage : public Component {
public:
    Ref<GameObject> GO_ZH_CN;
    Ref<GameObject> GO_EN;
    void UpdateLanguageName(LanguageType language);
    static void Bind(ClassBinder<IconButtonLanguage>& b);

protected:
    void Start() override;
};

}  // namespace globe::app
