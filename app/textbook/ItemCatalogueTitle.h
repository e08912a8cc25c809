#pragma once
// A title of a textbook section ("ItemCatalogueTitle"): shows field 1 of its row, opens the row's content
// when tapped, and starts hidden until its section unfolds.
#include "app/content/ContentTable.h"
#include "app/textbook/Catalogue.h"
#include "app/textbook/CatalogueRect.h"
#include "app/textbook/UISetRectHeight.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace globe::app {

class ItemCatalogueTitle : public Component, public CatalogueRect {
public:
    Ref<Text> textTitle;
    Ref<Button> button;
    Ref<UISetRectHeight> uiSetRectHeight;

    // Creates the title under `node`; none when the template is missing.
    static CatalogueRectRef Add(const std::string& chapter, const ContentTable& data, Transform* node,
                                CatalogueClick click);
    void ResolveData(const std::string& title, const ContentTable& data, CatalogueClick click);
    float GetHeight() override;
    void SetHeight(float y) override;

    ItemCatalogueTitle() { wantsUpdate = wantsLateUpdate = false; }
    static void Bind(ClassBinder<ItemCatalogueTitle>& b);
};

}  // namespace globe::app
