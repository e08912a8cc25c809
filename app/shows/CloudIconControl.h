#pragma once
// A texture flip-book on a material: over `TimeStay` seconds the material shows the textures of
// `texture` one after another in equal shares, then starts again from the first. With no textures or
// no material nothing changes; a `TimeStay` of 0 or less always shows the first texture.
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <vector>

namespace globe::app {

class CloudIconControl : public Component {
public:
    std::shared_ptr<Material> payMat;
    std::vector<std::shared_ptr<Texture>> texture;
    int TimeStay = 1;
    float time = 0;

    // The texture number shown at `time` of a cycle of `timeStay` seconds over `count` textures.
    static size_t FrameIndex(float time, int timeStay, size_t count);

    static void Bind(ClassBinder<CloudIconControl>& b);
    CloudIconControl() { wantsLateUpdate = false; }

protected:
    void Update() override;
};

}  // namespace globe::app
