/*
 * Builds a chapter entry and stacks its sections in one column. ResolveData picks the heading by
 * the number in the chapter's key and adds the sections whose keys belong to it; a failure is
 * returned so that the book stops building too. SetHeight places the chapter, then its sections,
 * and leaves the total in areaHeight for GetHeight, so it has to run first.
 */
#include "app/textbook/ItemCatalogueChapter.h"

#include "app/textbook/ItemCatalogue.h"
#include "app/textbook/ItemCatalogueSection.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"

namespace globe::app {

void ItemCatalogueChapter::Bind(ClassBinder<ItemCatalogueChapter>& b) {
    b.Field("uiSetRectHeight", &ItemCatalogueChapter::uiSetRectHeight)
        .Field("textTitle", &ItemCatalogueChapter::textTitle)
        .Field("text", &ItemCatalogueChapter::text)
        .Field("x", &ItemCatalogueChapter::x)
        .Field("title", &ItemCatalogueChapter::title);
}

CatalogueRectRef ItemCatalogueChapter::Add(const std::string& chapter, const ContentTable& data, Transform* node,
                                           CatalogueClick click, std::function<void()> setHeight, bool& ok) {
    GameObject* o = Instantiate("ItemCatalogueChapter", node);
    auto* item = o ? o->GetComponent<ItemCatalogueChapter>() : nullptr;
    if (!item) return {};
    ok = item->ResolveData(chapter, data, std::move(click), std::move(setHeight));
    return {Ref<Component>(item), item};
}

bool ItemCatalogueChapter::ResolveData(const std::string& chapter, const ContentTable& data, CatalogueClick click,
                                       std::function<void()> setHeight) {
    const auto parts = SplitKey(chapter);
    const int n = parts.size() > 1 ? EntryNumber(parts[1]) : -1;
    // Key "3_2" selects title[2]; a key without a valid second part gives -1. The size test also
    // covers a bound title list that is shorter than the range EntryNumber accepts.
    if (n < 0 || static_cast<size_t>(n) >= title.size()) {
        Log::Error("catalogue: chapter {} is not numbered 0 to 12", chapter);
        // The book skips inactive entries, so hiding this one keeps it out of the layout.
        gameObject()->SetActive(false);
        return false;
    }
    const ContentTable::Row* row = data.Find(chapter);
    ShowText(textTitle, title[static_cast<size_t>(n)] + " " + (row ? FieldOf(*row, 1) : std::string()));
    UISetRectHeight* u = uiSetRectHeight.Get();
    Transform* node = u ? u->childNode.Get() : nullptr;
    child.clear();
    bool ok = true;
    for (const auto& r : data) {
        const auto keyParts = SplitKey(r[0]);
        // Compares whole parts, not a text prefix: "3_2_1" belongs to chapter "3_2", but "3_21_1"
        // does not.
        if (keyParts.size() != 3 || keyParts[0] + "_" + keyParts[1] != chapter) continue;
        auto entry = ItemCatalogueSection::Add(r[0], data, node, click, setHeight);
        // Sections already added stay in the chapter and are counted below.
        if (!entry.Get()) {
            ok = false;
            break;
        }
        child.push_back(entry);
    }
    ShowText(text, std::to_string(child.size()) + "节");
    return ok;
}

float ItemCatalogueChapter::GetHeight() {
    UISetRectHeight* u = uiSetRectHeight.Get();
    return u ? u->areaHeight : 0;
}

void ItemCatalogueChapter::SetHeight(float y) {
    UISetRectHeight* u = uiSetRectHeight.Get();
    if (!u) return;
    u->Place(x, y);
    float sum = 0;
    for (const auto& c : child)
        if (CatalogueRect* r = c.Get()) {
            r->SetHeight(sum);
            // Sections of 100 and 150 units are placed at 0 and 100 and sum to 250; a destroyed
            // section takes no room.
            sum += r->GetHeight();
        }
    u->areaHeight = sum + u->height;
}

GLOBE_COMPONENT(ItemCatalogueChapter);

}  // namespace globe::app
