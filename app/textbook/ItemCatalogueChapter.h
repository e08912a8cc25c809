#pragma once
// A chapter of a textbook book ("ItemCatalogueChapter"): "第n章 " + its text, the number of its sections
// ("3节"), and its sections stacked below it. Its x places it in the left (0) or right column.
#include "app/content/ContentTable.h"
#include "app/textbook/Catalogue.h"
#include "app/textbook/CatalogueRect.h"
#include "app/textbook/UISetRectHeight.h"
#include "engine/ui/Text.h"

#include <functional>

namespace globe::app {

class ItemCatalogueChapter : public Component, public CatalogueRect {
public:
    Ref<UISetRectHeight> uiSetRectHeight;
    Ref<Text> textTitle;
    Ref<Text> text;
    std::vector<CatalogueRectRef> child;
    float x = 0;
    std::vector<std::string> title{"第〇章", "第一章", "第二章", "第三章", "第四章", "第五章", "第六章",
                                   "第七章", "第八章", "第九章", "第十章", "第十一章", "第十二章"};

    // Creates the chapter under `node`. `ok` turns false on a content error (a chapter or section number
    // that is not 0 to 12): the chapter keeps what was built before it and building stops.
    static CatalogueRectRef Add(const std::string& chapter, const ContentTable& data, Transform* node,
                                CatalogueClick click, std::function<void()> setHeight, bool& ok);
    bool ResolveData(const std::string& chapter, const ContentTable& data, CatalogueClick click,
                     std::function<void()> setHeight);
    void SetX(float value) { x = value; }
    float GetHeight() override;
    void SetHeight(float y) override;

    ItemCatalogueChapter() { wantsUpdate = wantsLateUpdate = false; }
    static void Bind(ClassBinder<ItemCatalogueChapter>& b);
};

}  // namespace globe::app
