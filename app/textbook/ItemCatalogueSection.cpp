/*
 * Builds one section row of the textbook catalogue and stacks its titles below it. Add
 * instantiates the template and hands over to ResolveData, which writes the heading, creates a
 * title for each matching table row and wires the button: it folds the titles when there are some
 * and opens the section's own row otherwise. SetClick flips the fold state and calls UpdateHeight,
 * the callback passed in for laying out again. In a layout pass SetHeight must run before
 * GetHeight, because it computes the area that GetHeight returns.
 */
#include "app/textbook/ItemCatalogueSection.h"

#include "app/textbook/ItemCatalogue.h"
#include "app/textbook/ItemCatalogueTitle.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"

namespace globe::app {

void ItemCatalogueSection::Bind(ClassBinder<ItemCatalogueSection>& b) {
    b.Field("uiSetRectHeight", &ItemCatalogueSection::uiSetRectHeight)
        .Field("textTitle", &ItemCatalogueSection::textTitle)
        .Field("button", &ItemCatalogueSection::button)
        .Field("goArrowRight", &ItemCatalogueSection::goArrowRight)
        .Field("goArrowDown", &ItemCatalogueSection::goArrowDown)
        .Field("title", &ItemCatalogueSection::title);
}

CatalogueRectRef ItemCatalogueSection::Add(const std::string& chapter, const ContentTable& data, Transform* node,
                                           CatalogueClick click, std::function<void()> setHeight) {
    GameObject* o = Instantiate("ItemCatalogueSection", node);
    auto* item = o ? o->GetComponent<ItemCatalogueSection>() : nullptr;
    if (!item || !item->ResolveData(chapter, data, std::move(click), std::move(setHeight))) return {};
    return {Ref<Component>(item), item};
}

bool ItemCatalogueSection::ResolveData(const std::string& section, const ContentTable& data, CatalogueClick click,
                                       std::function<void()> setHeight) {
    UpdateHeight = std::move(setHeight);
    const auto parts = SplitKey(section);
    // The third part of the key picks the heading: for "2_1_3" it is 3, giving title[3], "第3节". A
    // key with fewer than three parts becomes -1 and fails the range check below, which keeps the
    // index inside title.
    const int n = parts.size() > 2 ? EntryNumber(parts[2]) : -1;
    if (n < 0 || static_cast<size_t>(n) >= title.size()) {
        Log::Error("catalogue: section {} is not numbered 0 to 12", section);
        gameObject()->SetActive(false);
        return false;
    }
    const ContentTable::Row* found = data.Find(section);
    // Copied because the button callback below keeps the row; a key absent from the table yields a
    // row holding just the key.
    const ContentTable::Row row = found ? *found : ContentTable::Row{section};
    ShowText(textTitle, title[static_cast<size_t>(n)] + " " + FieldOf(row, 1));
    UISetRectHeight* u = uiSetRectHeight.Get();
    Transform* node = u ? u->childNode.Get() : nullptr;
    child.clear();
    for (const auto& r : data) {
        const auto keyParts = SplitKey(r[0]);
        // A title's key is the section key plus one more part, so "2_1_3_4" belongs to "2_1_3",
        // while "2_1_3" itself and deeper keys are skipped.
        if (keyParts.size() != 4 || keyParts[0] + "_" + keyParts[1] + "_" + keyParts[2] != section) continue;
        if (auto entry = ItemCatalogueTitle::Add(r[0], data, node, click); entry.Get()) child.push_back(entry);
    }
    Button* b = button.Get();
    if (!child.empty()) {
        ShowObject(goArrowRight, true);
        ShowObject(goArrowDown, false);
        if (b) b->onClick.Add([this] { SetClick(); }, this);
    } else {
        ShowObject(goArrowRight, false);
        ShowObject(goArrowDown, false);
        if (b)
            b->onClick.Add([row, click = std::move(click)] {
                if (click) click(FieldOf(row, 1), row);
            }, this);
    }
    return true;
}

void ItemCatalogueSection::SetClick() {
    unfolded = !unfolded;
    ShowObject(goArrowRight, !unfolded);
    ShowObject(goArrowDown, unfolded);
    for (const auto& c : child)
        if (c.Get()) c.object->gameObject()->SetActive(unfolded);
    if (UpdateHeight) UpdateHeight();
}

float ItemCatalogueSection::GetHeight() {
    UISetRectHeight* u = uiSetRectHeight.Get();
    return u ? u->areaHeight : 0;
}

void ItemCatalogueSection::SetHeight(float y) {
    UISetRectHeight* u = uiSetRectHeight.Get();
    if (!u) return;
    u->Place(0, y);
    float sum = 0;
    if (unfolded)
        for (const auto& c : child)
            if (CatalogueRect* r = c.Get()) {
                // The title is placed first because its SetHeight sets the height that GetHeight
                // returns on the next line.
                r->SetHeight(sum);
                sum += r->GetHeight();
            }
    // With a height of 60 and two titles of 40, the titles go to 0 and 40 and the area is 140;
    // folded, it is 60.
    u->areaHeight = sum + u->height;
}

GLOBE_COMPONENT(ItemCatalogueSection);

}  // namespace globe::app
