/*
 * Builds a book entry and lays its chapters out in two columns. Add creates the entry and
 * ResolveData fills it, adding chapters from the table until one reports an error. SetHeight
 * places the book and its chapters and stores the total in areaHeight, which GetHeight reads, so a
 * height is current only after SetHeight has run.
 */
#include "app/textbook/ItemCatalogueBook.h"

#include "app/textbook/ItemCatalogue.h"
#include "app/textbook/ItemCatalogueChapter.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"

#include <algorithm>

namespace globe::app {

void ItemCatalogueBook::Bind(ClassBinder<ItemCatalogueBook>& b) {
    b.Field("uiSetRectHeight", &ItemCatalogueBook::uiSetRectHeight)
        .Field("textTitle", &ItemCatalogueBook::textTitle)
        .Field("textVersion", &ItemCatalogueBook::textVersion)
        .Field("image", &ItemCatalogueBook::image)
        .Field("title", &ItemCatalogueBook::title);
}

CatalogueRectRef ItemCatalogueBook::Add(Catalogue catalogue, const std::string& book, const ContentTable& data,
                                        Transform* node, CatalogueClick click, std::function<void()> setHeight,
                                        bool& ok) {
    GameObject* o = Instantiate("ItemCatalogueBook", node);
    auto* item = o ? o->GetComponent<ItemCatalogueBook>() : nullptr;
    // Here `ok` keeps the value the caller gave it; only the empty reference tells of the missing
    // template.
    if (!item) return {};
    ok = item->ResolveData(catalogue, book, data, std::move(click), std::move(setHeight));
    return {Ref<Component>(item), item};
}

bool ItemCatalogueBook::ResolveData(Catalogue catalogue, const std::string& book, const ContentTable& data,
                                    CatalogueClick click, std::function<void()> setHeight) {
    const ContentTable::Row* row = data.Find(book);
    ShowText(textTitle, row ? FieldOf(*row, 1) : std::string());
    const size_t edition = static_cast<size_t>(catalogue);
    ShowText(textVersion, edition < title.size() ? title[edition] : std::string());
    if (Image* i = image.Get()) i->sprite = Resources::Load<Sprite>("CatalogueLogo_" + NameOf(catalogue));
    UISetRectHeight* u = uiSetRectHeight.Get();
    Transform* node = u ? u->childNode.Get() : nullptr;
    child.clear();
    for (const auto& r : data) {
        const auto parts = SplitKey(r[0]);
        // For book "3" the key "3_2" is a chapter; "3" has too few parts and "3_2_1" too many.
        if (parts.size() != 2 || parts[0] != book) continue;
        bool ok = true;
        auto entry = ItemCatalogueChapter::Add(r[0], data, node, click, setHeight, ok);
        // Done before `ok` is tested: a chapter that failed on one of its sections is still active
        // and keeps its place, while one with a bad number has hidden itself and gets none.
        if (entry.Get() && entry.object->gameObject()->ActiveSelf()) child.push_back(entry);
        if (!ok) return false;
    }
    return true;
}

float ItemCatalogueBook::GetHeight() {
    UISetRectHeight* u = uiSetRectHeight.Get();
    // The minimum applies only on reading: an areaHeight of 500 is reported as 690 but stays 500.
    return u ? std::max(u->areaHeight, MinHeight) : MinHeight;
}

void ItemCatalogueBook::SetHeight(float y) {
    UISetRectHeight* u = uiSetRectHeight.Get();
    if (!u) return;
    u->Place(u->X(), y);
    float sum = 0;
    float left = 0;
    for (size_t i = 0; i < child.size(); ++i) {
        CatalogueRect* r = child[i].Get();
        auto* chapter = r ? dynamic_cast<ItemCatalogueChapter*>(r) : nullptr;
        if (!chapter) continue;
        const bool odd = i % 2 == 1;
        if (odd) chapter->SetX(RightColumn);
        // Must precede GetHeight, because placing a chapter is what computes its height.
        chapter->SetHeight(sum);
        if (!odd) {
            left = chapter->GetHeight();
            if (i + 1 == child.size()) sum += left;
        } else {
            // The row ends with its right chapter. Heights 300, 500 and 200 put the first two at
            // 0, add 500, and put the third at 500; having no partner, it adds its own 200, which
            // makes 700.
            sum += std::max(left, chapter->GetHeight());
        }
    }
    u->areaHeight = sum + u->height;
}

GLOBE_COMPONENT(ItemCatalogueBook);

}  // namespace globe::app
