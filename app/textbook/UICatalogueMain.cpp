/*
 * Builds the thematic catalogue in two phases. Set walks the rows once, in table order, writing
 * headings into labels the template already has and adding items to the container of the latest
 * heading. UpdateUI runs after a short delay, when it measures the containers and stacks
 * everything using the x positions Set remembered.
 */
#include "app/textbook/UICatalogueMain.h"

#include "app/content/Runtime.h"
#include "app/textbook/ItemCatalogue.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutGroup.h"

namespace globe::app {

void UICatalogueMain::Bind(ClassBinder<UICatalogueMain>& b) {
    b.Inherit<UICatalogue>()
        .Field("titleRect", &UICatalogueMain::titleRect)
        .Field("parent", &UICatalogueMain::parent)
        .Field("textTitle", &UICatalogueMain::textTitle)
        .Field("content", &UICatalogueMain::content)
        .Field("titleFrom", &UICatalogueMain::titleFrom)
        .Field("titleHeight", &UICatalogueMain::titleHeight)
        .Field("titleContentGap", &UICatalogueMain::titleContentGap)
        .Field("contentTitleGap", &UICatalogueMain::contentTitleGap);
}

void UICatalogueMain::Set(const ContentTable& data, Catalogue cata, CatalogueClick click) {
    catalogue = cata;
    // Counts the headings placed so far, so it is both the index of the next free label and one
    // more than the index of the current container.
    size_t i = 0;
    for (const auto& row : data) {
        const std::string& key = row[0];
        if (key == "id") continue;
        if (key.find('_') == std::string::npos) {
            if (i >= textTitle.size() || i >= parent.size()) {
                Log::Error("catalogue {}: heading {} has no place in the view", NameOf(cata), key);
                break;
            }
            ShowText(textTitle[i], FieldOf(row, 1));
            ++i;
            continue;
        }
        // After two headings i is 2 and items go to parent[1]; with i at 0 there is no container,
        // and i - 1 is never evaluated.
        RectTransform* container = i > 0 && i - 1 < parent.size() ? parent[i - 1].Get() : nullptr;
        if (!container) {
            Log::Error("catalogue {}: item {} stands under no heading", NameOf(cata), key);
            break;
        }
        ItemCatalogue::Add(row, cata, container, click);
    }
    // The template's x positions are kept, since the layout changes only y.
    if (!titleRect.empty() && titleRect[0]) titleRectX = titleRect[0]->AnchoredPosition().x;
    if (!parent.empty() && parent[0]) parentX = parent[0]->AnchoredPosition().x;
    // The view may be destroyed during the delay, so the callback holds a reference it can test
    // instead of a bare pointer.
    Ref<UICatalogueMain> self(this);
    Runtime::Delay(0.1f, [self] {
        if (UICatalogueMain* view = self.Get()) view->UpdateUI();
    });
}

void UICatalogueMain::UpdateUI() {
    if (titleRect.size() != parent.size()) {
        Log::Debug("标题和内容数量不一致");
        return;
    }
    // y falls as the list grows. With titleFrom 0, titleHeight 50, titleContentGap 10,
    // contentTitleGap 20 and a container 200 high, the container stands at -60 and the next
    // heading at -280.
    float y = titleFrom;
    for (size_t i = 0; i < titleRect.size(); ++i) {
        if (RectTransform* t = titleRect[i].Get()) t->SetAnchoredPosition({titleRectX, y});
        y = y - titleHeight - titleContentGap;
        RectTransform* p = parent[i].Get();
        if (p) {
            // Fitted now: after a slow frame the delay may end before the containers fitted themselves to
            // their new rows, and the headings would then be stacked over the rows.
            RebuildLayout(p->gameObject());
            p->SetAnchoredPosition({parentX, y});
        }
        y = y - (p ? p->Size().y : 0) - contentTitleGap;
    }
    // The distance covered plus one more gap as bottom margin: in the example above with a single
    // heading, 0 + 280 + 20 = 300.
    if (RectTransform* c = content.Get()) c->SetSizeWithCurrentAnchors(false, titleFrom - y + contentTitleGap);
}

GLOBE_COMPONENT(UICatalogueMain);

}  // namespace globe::app
