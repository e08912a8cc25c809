#pragma once
// The flag icon of a country anchor: an instance of the template "IconButtonFlag" under the anchor, at
// the template's local placement, whose renderer mRenderer shows the flag picture with a material of
// its own. Null when the template is missing or has no IconButtonFlag at its root.
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <memory>

namespace globe::app {

class IconButtonFlag : public Component {
public:
    Ref<MeshRenderer> mRenderer;

    static IconButtonFlag* Add(Transform* parent, std::shared_ptr<Texture> flag);

    static void Bind(ClassBinder<IconButtonFlag>& b);
    IconButtonFlag() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe::app
