/*
 * Supplies the value that each kind of tween moves, while the base class does the timing. Each Add
 * attaches a component, fills in what Read and Write depend on, then calls Set, which reads the
 * start value and begins the motion. A null transform gives null and adds nothing.
 */
#include "app/content/tweens/Tweens.h"

#include "engine/scene/ComponentRegistry.h"

namespace globe::app {

DoMove* DoMove::Add(Transform* trans, const Vector3& target, float time, bool world) {
    if (!trans) return nullptr;
    auto* t = trans->gameObject()->AddComponent<DoMove>();
    // Must precede Set, which reads the start value through Read and would otherwise measure the
    // offset in local space.
    t->world = world;
    // With a time of 0 or less, Set has already placed the value and passed the tween to Destroy,
    // so the returned pointer should not be kept.
    t->Set(target, time);
    return t;
}

Vector3 DoMove::Read() const { return world ? transform()->Position() : transform()->LocalPosition(); }

void DoMove::Write(const Vector3& v) {
    if (world)
        transform()->SetPosition(v);
    else
        transform()->SetLocalPosition(v);
}

DoMoveUIAnchors* DoMoveUIAnchors::Add(RectTransform* rect, const Vector3& target, float time) {
    if (!rect) return nullptr;
    auto* t = rect->gameObject()->AddComponent<DoMoveUIAnchors>();
    // Set before the offset is measured; with no rect, Read would report zero as the start.
    t->rect = rect;
    t->Set(target, time);
    return t;
}

DoMoveUIAnchors* DoMoveUIAnchors::Add(RectTransform* rect, const Vector2& target, float time) {
    // The z target is 0, so a rect at another depth is also moved to z 0.
    return Add(rect, Vector3(target.x, target.y, 0), time);
}

DoMoveUIAnchors* DoMoveUIAnchors::Add(Transform* trans, const Vector3& target, float time) {
    // The cast gives null for a plain or null transform, and the called overload then returns
    // null.
    return Add(dynamic_cast<RectTransform*>(trans), target, time);
}

DoMoveUIAnchors* DoMoveUIAnchors::Add(Transform* trans, const Vector2& target, float time) {
    return Add(dynamic_cast<RectTransform*>(trans), Vector3(target.x, target.y, 0), time);
}

Vector3 DoMoveUIAnchors::Read() const { return rect ? rect->AnchoredPosition3D() : Vector3::zero; }

void DoMoveUIAnchors::Write(const Vector3& v) {
    if (auto* r = rect.Get()) r->SetAnchoredPosition3D(v);
}

DoRotate* DoRotate::Add(Transform* trans, const Vector3& target, float time, bool world) {
    if (!trans) return nullptr;
    auto* t = trans->gameObject()->AddComponent<DoRotate>();
    t->world = world;
    t->Set(target, time);
    return t;
}

Vector3 DoRotate::Read() const { return world ? transform()->EulerAngles() : transform()->LocalEulerAngles(); }

void DoRotate::Write(const Vector3& v) {
    if (world)
        transform()->SetEulerAngles(v);
    else
        transform()->SetLocalEulerAngles(v);
}

DoScale* DoScale::Add(Transform* trans, const Vector3& target, float time) {
    if (!trans) return nullptr;
    auto* t = trans->gameObject()->AddComponent<DoScale>();
    t->Set(target, time);
    return t;
}

GLOBE_COMPONENT(DoMove);
GLOBE_COMPONENT(DoMoveUIAnchors);
GLOBE_COMPONENT(DoRotate);
GLOBE_COMPONENT(DoScale);

}  // namespace globe::app
