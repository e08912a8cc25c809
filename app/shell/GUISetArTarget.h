#pragma once
// The globe-model chooser: one button per printed globe model, each bound (in the template
// "GUISetArTarget_" + language code) to SetEarthType with the model's name, which is also the name of
// the model's AR target-set template.
#include "engine/scene/GameObject.h"

#include <string>

namespace globe::app {

class GUISetArTarget : public Component {
public:
    static inline Ref<GUISetArTarget> Instance;

    // Opens the chooser of the current language.
    static GUISetArTarget* Add();
    static GUISetArTarget* Add(const std::string& templateName);
    static bool IsExist() { return static_cast<bool>(Instance); }

    // Stores the choice and enters the AR scene when the model exists; else a toast.
    void SetEarthType(const std::string& state);
    void CloseUI();

    static void Bind(ClassBinder<GUISetArTarget>& b);

protected:
    void OnDestroy() override;
};

}  // namespace globe::app
