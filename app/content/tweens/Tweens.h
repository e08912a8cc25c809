#pragma once
// The four tweens: position, UI anchored position, Euler rotation and scale. Each Add puts a new
// tween component on the object and starts it; two of one kind on one object both move it.
#include "app/content/tweens/Tween.h"
#include "engine/scene/RectTransform.h"

namespace globe::app {

class DoMove : public Tween {
public:
    bool world = false;
    static DoMove* Add(Transform* trans, const Vector3& target, float time, bool world);

protected:
    Vector3 Read() const override;
    void Write(const Vector3& v) override;
};

class DoMoveUIAnchors : public Tween {
public:
    Ref<RectTransform> rect;
    // The transform forms use the transform's own rect transform; nothing happens without one.
    static DoMoveUIAnchors* Add(Transform* trans, const Vector3& target, float time);
    static DoMoveUIAnchors* Add(Transform* trans, const Vector2& target, float time);
    static DoMoveUIAnchors* Add(RectTransform* rect, const Vector3& target, float time);
    static DoMoveUIAnchors* Add(RectTransform* rect, const Vector2& target, float time);

protected:
    Vector3 Read() const override;
    void Write(const Vector3& v) override;
};

// Interpolates each Euler angle on its own from the angle the transform reports (0 to 360), so
// 350 to 10 turns back through 180.
class DoRotate : public Tween {
public:
    bool world = false;
    static DoRotate* Add(Transform* trans, const Vector3& target, float time) { return Add(trans, target, time, false); }
    static DoRotate* Add(Transform* trans, const Vector3& target, float time, bool world);

protected:
    Vector3 Read() const override;
    void Write(const Vector3& v) override;
};

class DoScale : public Tween {
public:
    static DoScale* Add(Transform* trans, const Vector3& target, float time);

protected:
    Vector3 Read() const override { return transform()->LocalScale(); }
    void Write(const Vector3& v) override { transform()->SetLocalScale(v); }
};

}  // namespace globe::app
