#pragma once
// A book of a textbook edition ("ItemCatalogueBook"): its text, the edition label, the book sprite
// "CatalogueLogo_" + catalogue name, and its chapters in two columns (even ones left, odd ones at x = 600),
// each row as high as its taller chapter. It occupies at least 690 units.
#include "app/content/ContentTable.h"
#include "app/textbook/Catalogue.h"
#include "app/textbook/CatalogueRect.h"
#include "app/textbook/UISetRectHeight.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>

namespace globe::app {

class ItemCatalogueBook : public Component, public CatalogueRect {
public:
    static constexpr float MinHeight = 690;
    static constexpr float RightColumn = 600;

    Ref<UISetRectHeight> uiSetRectHeight;
    Ref<Text> textTitle;
    Ref<Text> textVersion;
    Ref<Image> image;
    std::vector<CatalogueRectRef> child;
    std::vector<std::string> title{"地理版", "人教版", "鲁教版", "湘教版", "中图版"};

    // Creates the book under `node`; `ok` turns false on a content error below it (building stops).
    static CatalogueRectRef Add(Catalogue catalogue, const std::string& book, const ContentTable& data, Transform* node,
                                CatalogueClick click, std::function<void()> setHeight, bool& ok);
    bool ResolveData(Catalogue catalogue, const std::string& book, const ContentTable& data, CatalogueClick click,
                     std::function<void()> setHeight);
    float GetHeight() override;
    void SetHeight(float y) override;

    ItemCatalogueBook() { wantsUpdate = wantsLateUpdate = false; }
    static void Bind(ClassBinder<ItemCatalogueBook>& b);
};

}  // namespace globe::app
