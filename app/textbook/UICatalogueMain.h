#pragma once
// The thematic catalogue view ("UICatalogueMain", or "UICatalogueAlertMain" inside a content page): a list
// of headings, each followed by a container of items. Rows without "_" in their key are headings (label i
// of textTitle), the others items under the nearest heading above them. 0.1 s after filling the
// containers are fitted to their items, the headings and containers are stacked from titleFrom downwards
// and the scrolled content takes their height.
//
// Content errors (an item above the first heading, more headings than the template has labels or
// containers) stop the building at that row; what was built stays and is laid out. A template with
// different numbers of heading rows and containers logs "标题和内容数量不一致" and is left unarranged.
#include "app/textbook/UICatalogue.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

#include <vector>

namespace globe::app {

class UICatalogueMain : public UICatalogue {
public:
    std::vector<Ref<RectTransform>> titleRect;
    std::vector<Ref<RectTransform>> parent;
    std::vector<Ref<Text>> textTitle;
    float titleRectX = 0;
    float parentX = 0;
    Ref<RectTransform> content;
    float titleFrom = 0;
    float titleHeight = 0;
    float titleContentGap = 0;
    float contentTitleGap = 0;

    void Set(const ContentTable& data, Catalogue cata, CatalogueClick click) override;
    void UpdateUI();

    static void Bind(ClassBinder<UICatalogueMain>& b);
};

}  // namespace globe::app
