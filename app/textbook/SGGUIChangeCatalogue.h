#pragma once
// The catalogue chooser ("SGGUIChangeCatalogue"): one toggle per catalogue, the current one on. Switching
// another one on passes its catalogue to the exit callback and closes the chooser; the close button closes
// it without a choice. At most one is open.
#include "app/textbook/Catalogue.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

#include <functional>

namespace globe::app {

class SGGUIChangeCatalogue : public Component {
public:
    static inline Ref<SGGUIChangeCatalogue> instance;
    std::function<void(Catalogue)> Exit;
    Ref<Toggle> toggle0;
    Ref<Toggle> toggle1;
    Ref<Toggle> toggle2;
    Ref<Toggle> toggle3;
    Ref<Toggle> toggle4;
    Ref<Button> buttonClose;

    // Opens the chooser unless one is open, then sets it; null when the template is missing.
    static SGGUIChangeCatalogue* Add(Catalogue catalogue, std::function<void(Catalogue)> exit);
    // Switches on the toggle of `catalogue` without notifying (none for a value outside 0 to 4).
    void Set(Catalogue catalogue, std::function<void(Catalogue)> exit);
    void Change(bool b, Catalogue catalogue);

    SGGUIChangeCatalogue() { wantsUpdate = wantsLateUpdate = false; }
    static void ResetForNewEngine() { instance.Reset(); }
    static void Bind(ClassBinder<SGGUIChangeCatalogue>& b);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Toggle* ToggleOf(int k) const;
};

}  // namespace globe::app
