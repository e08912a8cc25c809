#pragma once
// A start-up effect that Initialize() removes (its object is destroyed).
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class StartUIEffect : public Component {
public:
    void Initialize() { GameObject::Destroy(gameObject()); }

    static void Bind(ClassBinder<StartUIEffect>& b) { b.Message("Initialize", &StartUIEffect::Initialize); }
    StartUIEffect() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe::app
