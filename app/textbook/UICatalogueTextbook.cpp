/*
 * Builds one entry per book and stacks the books by their current heights. Each book receives the
 * whole table to find its own descendants, plus a callback that runs UpdateUI again when its
 * height changes.
 */
#include "app/textbook/UICatalogueTextbook.h"

#include "app/textbook/ItemCatalogueBook.h"

namespace globe::app {

void UICatalogueTextbook::Bind(ClassBinder<UICatalogueTextbook>& b) {
    b.Inherit<UICatalogue>().Field("childNode", &UICatalogueTextbook::childNode);
}

void UICatalogueTextbook::Set(const ContentTable& data, Catalogue cata, CatalogueClick click) {
    catalogue = cata;
    ResolveData(data, std::move(click));
}

void UICatalogueTextbook::ResolveData(const ContentTable& data, CatalogueClick click) {
    child.clear();
    Ref<UICatalogueTextbook> self(this);
    auto relayout = [self] {
        if (UICatalogueTextbook* view = self.Get()) view->UpdateUI();
    };
    for (const auto& row : data) {
        const std::string& key = row[0];
        // Only keys without "_" are books; rows below them are left to the book entry.
        if (key == "id" || key.find('_') != std::string::npos) continue;
        bool ok = true;
        auto book = ItemCatalogueBook::Add(catalogue, key, data, childNode.Get(), click, relayout, ok);
        // Kept before `ok` is tested, so a book that failed partway is still laid out.
        if (book.Get()) child.push_back(book);
        if (!ok) break;
    }
    UpdateUI();
}

// Books of height 80 and 120 are placed at 100 and 180, and childNode becomes 300 high.
void UICatalogueTextbook::UpdateUI() {
    float y = Top;
    for (const auto& c : child)
        if (CatalogueRect* book = c.Get()) {
            book->SetHeight(y);
            y += book->GetHeight();
        }
    if (RectTransform* node = childNode.Get()) node->SetSizeDelta({0, y});
}

GLOBE_COMPONENT(UICatalogueTextbook);

}  // namespace globe::app
