#pragma once
// A name label on a globe icon: an instance of a label template ("IconButtonWord", "IconButtonWeather",
// "IconButtonVR") under a parent, at the template's own local placement. The returned setter writes the
// label's text; it does nothing once the label is gone, and the whole call gives a setter that does
// nothing when the template is missing or has no IconButtonWord at its root.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextMesh.h"

#include <functional>
#include <string>

namespace globe::app {

class IconButtonWord : public Component {
public:
    Ref<TextMeshPro> Name;

    static std::function<void(std::string)> Create(Transform* parent);
    static std::function<void(std::string)> Add(Transform* parent, const std::string& name);

    static void Bind(ClassBinder<IconButtonWord>& b);
    IconButtonWord() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe::app
