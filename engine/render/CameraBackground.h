#pragma once
// The camera picture behind everything a camera draws: on the object of a Camera, it fills that
// camera's viewport with `texture` (which a camera source writes each frame), scaled to cover the
// viewport without distortion, before any mesh. A null texture draws nothing.
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

#include <memory>

namespace globe {

class Texture;

class CameraBackground : public Component {
public:
    std::shared_ptr<Texture> texture;
    Color color = Color::white;
    Rect uvRect{0, 0, 1, 1};
    bool mirrored = false;  // a front camera's picture reads the right way round when mirrored

    static void Bind(ClassBinder<CameraBackground>& b);
    CameraBackground() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe
