#pragma once
// Put on a view (a detail view, a lesson, a textbook page): when a file the view needed turns out to be
// damaged (a narration or dub clip, a model's mesh or material, a picture), the view says so once in a
// toast and goes on without it. A file that is simply absent says nothing: many items have no clip in one
// of the languages.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

#include <string>

namespace globe::app {

class DamagedContentNotice : public Component {
public:
    // Watches for damaged files from `seenBefore` on (a Resources::DamagedCount taken when the view began
    // to open) and says so once; a view reused for new content calls it again to be told anew.
    static void Watch(GameObject* view, long seenBefore = Resources::DamagedCount());

    // The toast over a view that lost a file, and the one when the item's model could not be opened at
    // all (no view opens then), in the UI language.
    static std::string PartlyDamagedText();
    static std::string CannotOpenText();

    DamagedContentNotice() { wantsLateUpdate = false; }

protected:
    void Update() override;

private:
    long seenBefore = 0;
    bool told = false;
};

}  // namespace globe::app
