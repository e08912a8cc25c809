/*
 * Shows one toast on a view once the damaged-file count rises above the value noted for it. The
 * count is not kept per view, so damage met elsewhere in the meantime sets it off too.
 */
#include "app/content/alerts/DamagedContentNotice.h"

#include "app/content/alerts/GUIAlertText.h"
#include "app/content/language/Language.h"

namespace globe::app {

std::string DamagedContentNotice::PartlyDamagedText() {
    return Language::Get() == LanguageType::EN ? "Some of this item's files are damaged and were left out"
                                               : "部分内容文件已损坏，无法使用";
}

std::string DamagedContentNotice::CannotOpenText() {
    return Language::Get() == LanguageType::EN ? "This item cannot be opened: its files are damaged"
                                               : "内容文件已损坏，无法打开";
}

void DamagedContentNotice::Watch(GameObject* view, long seenBefore) {
    if (!view) return;
    auto* notice = view->GetComponent<DamagedContentNotice>();
    // A notice already on the view is reused, and the resets below arm it again for new content.
    if (!notice) notice = view->AddComponent<DamagedContentNotice>();
    notice->seenBefore = seenBefore;
    notice->told = false;
}

void DamagedContentNotice::Update() {
    if (told || Resources::DamagedCount() <= seenBefore) return;
    told = true;
    GUIAlertText::Add(PartlyDamagedText());
}

GLOBE_COMPONENT(DamagedContentNotice);

}  // namespace globe::app
