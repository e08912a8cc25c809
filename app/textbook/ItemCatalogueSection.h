#pragma once
// A section of a textbook chapter ("ItemCatalogueSection"): "第n节 " + its text. With titles below it, a tap
// folds them open or shut (arrow right while folded, down while unfolded) and the whole edition view is
// laid out again; without titles it shows no arrow and a tap opens its own content.
#include "app/content/ContentTable.h"
#include "app/textbook/Catalogue.h"
#include "app/textbook/CatalogueRect.h"
#include "app/textbook/UISetRectHeight.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>

namespace globe::app {

class ItemCatalogueSection : public Component, public CatalogueRect {
public:
    Ref<UISetRectHeight> uiSetRectHeight;
    Ref<Text> textTitle;
    Ref<Button> button;
    Ref<GameObject> goArrowRight;
    Ref<GameObject> goArrowDown;
    std::function<void()> UpdateHeight;
    std::vector<CatalogueRectRef> child;
    bool unfolded = false;
    std::vector<std::string> title{"第0节", "第1节", "第2节", "第3节", "第4节", "第5节", "第6节",
                                   "第7节", "第8节", "第9节", "第10节", "第11节", "第12节"};

    // Creates the section under `node`; none when the template is missing or the section number is not
    // 0 to 12 (a content error: the section is left as far as it was built and building stops).
    static CatalogueRectRef Add(const std::string& chapter, const ContentTable& data, Transform* node,
                                CatalogueClick click, std::function<void()> setHeight);
    // False for a section number that is not 0 to 12.
    bool ResolveData(const std::string& section, const ContentTable& data, CatalogueClick click,
                     std::function<void()> setHeight);
    void SetClick();
    float GetHeight() override;
    void SetHeight(float y) override;

    ItemCatalogueSection() { wantsUpdate = wantsLateUpdate = false; }
    static void Bind(ClassBinder<ItemCatalogueSection>& b);
};

}  // namespace globe::app
