/*
 * Handles one strip piece from its deal to its removal. SetData loads the picture and the clips
 * that a press needs, and the pointer handlers pass press and release to the live dialog, which
 * runs the drag.
 */
#include "app/spellmap/UISMBottomButton.h"

#include "app/content/language/Language.h"
#include "app/content/sound/SoundEmitter.h"
#include "app/detail/DetailRow.h"
#include "app/shell/DataGlobal.h"
#include "app/spellmap/UIDialogSpellMap.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

namespace globe::app {

void UISMBottomButton::Bind(ClassBinder<UISMBottomButton>& b) {
    b.Field("ImageLand", &UISMBottomButton::ImageLand).Field("GO_Circle", &UISMBottomButton::GO_Circle);
}

void UISMBottomButton::SetData(const std::string& id) {
    ID = id;
    gameObject()->SetName(id);
    if (auto* image = ImageLand.Get()) image->sprite = Resources::Load<Sprite>(UIDialogSpellMap::kPictures + id);
    if (auto* circle = GO_Circle.Get()) circle->SetActive(false);
    const LanguageType lang = Language::Get();
    MyAudioClips = {DataGlobal::GetAudioClip(id, UIDialogSpellMap::kSort, lang),
                    DataGlobal::GetAudioClip(id, UIDialogSpellMap::kSort, OtherLanguage(lang))};
}

void UISMBottomButton::SetComplete() {
    // Hiding comes first so that the piece is out of view at once, whenever the object itself is
    // destroyed.
    gameObject()->SetActive(false);
    GameObject::Destroy(gameObject());
}

void UISMBottomButton::OnPointerDown(const PointerEvent&) {
    GameObject* circle = GO_Circle.Get();
    // The ring must be read before OnButtonDown, which hides the strip's rings: a visible ring
    // means this piece was the last one pressed, and its name is not said again.
    if (circle && !circle->ActiveSelf()) SoundEmitter::PlayAudioClipSounds(MyAudioClips);
    if (auto* image = ImageLand.Get()) image->gameObject()->SetActive(false);
    if (auto* dialog = UIDialogSpellMap::instance.Get()) dialog->OnButtonDown(*this);
    // Shown last, because OnButtonDown has just hidden it along with the others.
    if (circle) circle->SetActive(true);
}

void UISMBottomButton::OnPointerUp(const PointerEvent&) {
    if (auto* image = ImageLand.Get()) image->gameObject()->SetActive(true);
    if (auto* dialog = UIDialogSpellMap::instance.Get()) dialog->OnButtonUp(*this);
}

GLOBE_COMPONENT(UISMBottomButton);

}  // namespace globe::app
