#pragma once
// The map puzzle's clock: counts the seconds since the game opened and shows them as hh:mm:ss. Removing
// the component stops it.
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

#include <string>

namespace globe::app {

class UISMTimer : public Component {
public:
    Ref<Text> TextTime;
    float time = 0;

    // "hh:mm:ss" of whole seconds, each number at least two digits ("01:02:05" after 3725.5 s).
    static std::string GetTime(float time);

    static void Bind(ClassBinder<UISMTimer>& b);

protected:
    void Update() override;
};

}  // namespace globe::app
