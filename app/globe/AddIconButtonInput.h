#pragma once
// The name label under an icon, in the UI language: AutoName's entry 1 (Chinese) or 2 (English) when
// set, otherwise column 1 of the item's row in "Text_<category>_<CN|EN>.csv", the category being the one
// current before its first frame. The id is its own object name without "Icon_" and "(Clone)". A missing
// row (or a short AutoName) keeps the label template's text. Follows every language switch.
#include "app/content/language/LanguageType.h"
#include "engine/core/Task.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace globe::app {

class AddIconButtonInput : public Component {
public:
    std::vector<std::string> AutoName;

    void UpdateName(LanguageType languageType);
    const std::string& Id() const { return ID; }

    static void Bind(ClassBinder<AddIconButtonInput>& b);
    AddIconButtonInput() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;

private:
    Task<> Set(LanguageType lang);
    std::string ID;
    std::string dataPath;
    std::function<void(std::string)> SetName;
};

}  // namespace globe::app
