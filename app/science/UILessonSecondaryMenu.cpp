/*
 * Fills an element panel in stages: Create makes it and starts AddInfo, which sets the texts once
 * the row arrives, then the picture once that has loaded, and last the narration. The texts can
 * therefore be read while the picture is still loading. CloseUI ends the panel.
 */
#include "app/science/UILessonSecondaryMenu.h"

#include "app/content/DataDefine.h"
#include "app/content/ReadFile.h"
#include "app/content/sound/Captions.h"
#include "app/content/sound/SoundEmitter.h"
#include "app/detail/DetailRow.h"
#include "app/science/UILesson.h"
#include "app/shell/StringConsole.h"
#include "engine/scene/Template.h"

namespace globe::app {

void UILessonSecondaryMenu::Bind(ClassBinder<UILessonSecondaryMenu>& b) {
    b.Field("TextTitle", &UILessonSecondaryMenu::TextTitle)
        .Field("TextData", &UILessonSecondaryMenu::TextData)
        .Field("m_RawImage", &UILessonSecondaryMenu::m_RawImage)
        .Field("m_AudioSource", &UILessonSecondaryMenu::m_AudioSource)
        .Message("CloseUI", &UILessonSecondaryMenu::CloseUI);
}

UILessonSecondaryMenu* UILessonSecondaryMenu::Create(const std::string& infoID) {
    GameObject* o = Instantiate("UILessonSecondaryMenu");
    UILessonSecondaryMenu* panel = o ? o->GetComponentInChildren<UILessonSecondaryMenu>(true) : nullptr;
    if (!panel) return nullptr;
    AddInfo(Ref<UILessonSecondaryMenu>(panel), infoID);
    return panel;
}

Task<> UILessonSecondaryMenu::AddInfo(Ref<UILessonSecondaryMenu> self, std::string infoID) {
    ContentTable::Row row = co_await DataDefine::GetData(infoID, StringConsole::PSSClassElementData);
    UILessonSecondaryMenu* panel = OpenView(self);
    if (!panel) co_return;
    // The word "empty" adds nothing to the title. The conditional yields a temporary string, which
    // this reference keeps alive.
    const std::string& pinyin = Column(row, 2) == "empty" ? std::string() : Column(row, 2);
    if (Text* t = panel->TextTitle.Get()) t->SetText(Column(row, 1) + pinyin);
    if (Text* t = panel->TextData.Get()) t->SetText(Column(row, 3));

    std::shared_ptr<Texture> picture = co_await ReadFile::GetTexture("Texture_PrimarySchoolScience/" + infoID + ".jpg");
    // The panel may have been closed while the picture loaded, so the earlier pointer can't be
    // reused.
    panel = OpenView(self);
    if (!panel) co_return;
    if (RawImage* image = panel->m_RawImage.Get()) image->texture = picture;

    panel->m_AudioClip = ReadFile::GetAudioClip("AudioClip_PrimarySchoolScience/" + infoID);
    if (AudioSource* player = panel->m_AudioSource.Get()) {
        CaptionFollower::Follow(*player);
        player->SetClip(panel->m_AudioClip);
        if (SoundEmitter::IsPlayAudioClipSound()) player->Play();
    }
}

void UILessonSecondaryMenu::CloseUI() {
    GameObject::Destroy(gameObject());
    // Passing false changes nothing in UILesson, so narration stopped by the label tap stays
    // stopped until something such as the audio button starts it. The call is static and needs
    // nothing from the destroyed panel.
    UILesson::SetSecondaryUI(false);
}

GLOBE_COMPONENT(UILessonSecondaryMenu);

}  // namespace globe::app
