#pragma once
// Put on a detail view by the factory: when a file the view needed turns out to be damaged (a narration
// clip, a model's mesh or material, a picture), the view says so once in a toast and goes on without it.
// A file that is simply absent says nothing: many items have no clip in one of the languages.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace globe::app {

class DamagedContentNotice : public Component {
public:
    // The damaged files met before the view began to open (Resources::DamagedCount).
    long seenBefore = 0;

    // The toast over a view that lost a file, and the one when the item's model could not be opened at
    // all (no view opens then), in the UI language.
    static std::string PartlyDamagedText();
    static std::string CannotOpenText();

    DamagedContentNotice() { wantsLateUpdate = false; }

protected:
    void Update() override;

private:
    bool told = false;
};

}  // namespace globe::app
