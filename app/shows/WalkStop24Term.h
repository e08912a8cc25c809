#pragma once
// A solar-term figure that walks in: before its first frame it moves to the local position `point` over
// 5 s, and `time` seconds after it set off (counted from the start of the walk) it sets the animator's
// "anim", starting its standing animation.
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class WalkStop24Term : public Component {
public:
    Ref<Animator> animator;
    float time = 5;
    Vector3 point;

    static void Bind(ClassBinder<WalkStop24Term>& b) {
        b.Field("animator", &WalkStop24Term::animator).Field("time", &WalkStop24Term::time).Field("point", &WalkStop24Term::point);
    }
    WalkStop24Term() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;

private:
    FrameTask Walk();
};

}  // namespace globe::app
