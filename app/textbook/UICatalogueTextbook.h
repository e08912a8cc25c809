#pragma once
// The edition catalogue view ("UICatalogueTextbook", or "UICatalogueAlertTextbook" inside a content page):
// its books stacked from 100 units below the top of childNode, each with its chapters, sections and
// titles; childNode takes the height of them all. Unfolding a section lays the whole view out again.
// A content error below a book stops the building there; what was built stays and is laid out.
#include "app/textbook/CatalogueRect.h"
#include "app/textbook/UICatalogue.h"
#include "engine/scene/RectTransform.h"

#include <vector>

namespace globe::app {

class UICatalogueTextbook : public UICatalogue {
public:
    static constexpr float Top = 100;

    Ref<RectTransform> childNode;
    std::vector<CatalogueRectRef> child;

    void Set(const ContentTable& data, Catalogue cata, CatalogueClick click) override;
    void ResolveData(const ContentTable& data, CatalogueClick click);
    void UpdateUI();

    static void Bind(ClassBinder<UICatalogueTextbook>& b);
};

}  // namespace globe::app
