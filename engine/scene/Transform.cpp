/*
 * Keeps a scene object's local placement and derives world values from the chain of parents above
 * it. The setters here end in Assign, whose Changed drops the kept matrices of the whole subtree;
 * the next read computes them again from the parent's matrix. World setters turn their value into
 * the parent's space and go on through the local setters. The child list is reached through Kids,
 * which first sweeps out destroyed children, so code here must not read `children` directly.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Engine.h"

#include <algorithm>
#include <functional>

namespace globe {

Transform::Transform() { wantsUpdate = wantsLateUpdate = false; }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return Kids()[static_cast<size_t>(index)];
}

// Sorting `gone` once lets each child be checked by binary search. Only addresses are compared, so
// a destroyed child is not touched, and the survivors keep their sibling order. std::less is used
// because plain < does not promise an order for unrelated pointers.
void Transform::Sweep() const {
    std::sort(gone.begin(), gone.end(), std::less<const Transform*>());
    std::erase_if(children, [this](Transform* c) { 
        return std::binary_search(gone.begin(), gone.end(), c, std::less<const Transform*>());
    });
    gone.clear();
}

// Stopping at zero is right only while a transform that keeps something has a parent that keeps
// something too. LocalToWorldMatrix upholds this by filling the parent's matrix on the way to the
// child's.
void Transform::Changed() {
    if (!kept) return;
    kept = 0;
    for (Transform* c : Kids()) c->Changed();
}

void Transform::DetachFromParent() {
    if (!parent) return;
    std::erase(parent->Kids(), this);
    parent = nullptr;
    Changed();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a loop
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    // Read before detaching, since all three depend on the old parent.
    if (worldPositionStays) {
        worldPos = Position();
        worldRot = Rotation();
        worldScale = LossyScale();
    }
    GameObject* object = gameObject();
    // Taken before the move, to be compared with the state under the new parent at the end.
    bool wasActive = object->ActiveInHierarchy();
    Transform* oldParent = parent;
    DetachFromParent();
    parent = newParent;
    if (parent) parent->Kids().push_back(this);
    // DetachFromParent does nothing for a former root, so what was kept is dropped here as well.
    Changed();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::one;
        // World scale 6 under a parent scale of 2 gives local 3. A parent component of 0 cannot be
        // divided out, so the world number is taken as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                       div(worldScale.z, parentScale.z)});
    }
    if (Engine* e = Engine::Current()) e->ParentChanged(object, oldParent);
    bool isActive = object->ActiveInHierarchy();
    if (wasActive != isActive) object->PropagateActive(wasActive, isActive);
}

// A root has no parent list, so its place among the engine's roots counts; without an engine, or
// when not listed there, it is 0.
int Transform::GetSiblingIndex() const {
    const auto& list = parent ? parent->Kids() : std::vector<Transform*>{};
    if (!parent) {
        if (Engine* e = Engine::Current()) {
            const auto& roots = e->Roots();
            auto it = std::find(roots.begin(), roots.end(), gameObject());
            return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
        }
        return 0;
    }
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& list = parent->Kids();
    std::erase(list, this);
    // Clamped after the removal, so the index is the final place: in A, B, C, moving A to 5 clamps
    // to 2 and gives B, C, A. SetAsLastSibling relies on this when it passes the full size.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent) SetSiblingIndex(static_cast<int>(parent->Kids().size()));
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

// Walks one name at a time from this transform. Empty names and "." are skipped, so "/a" is the
// same as "a" and an empty path gives this transform. The first child that matches is taken
// without going back: with two children called A, "A/B" looks only under the first.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (!t->parent) return nullptr;
            t = t->parent;
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* c : t->Kids())
            if (!c->gameObject()->MarkedForDestruction() && c->gameObject()->Name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself; null gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == ancestor) return true;
    return false;
}

// Goes through the parent's matrix and the virtual LocalPosition, so an override of it counts here
// too.
Vector3 Transform::Position() const {
    return parent ? parent->LocalToWorldMatrix().MultiplyPoint3x4(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent ? parent->WorldToLocalMatrix().MultiplyPoint3x4(p) : p);
}

// Multiplied from the quaternions rather than taken from the matrix, so scale cannot distort it.
// The walk is repeated on each call.
Quaternion Transform::Rotation() const {
    Quaternion q = localRotation;
    for (const Transform* t = parent; t; t = t->parent) q = t->localRotation * q;
    return q;
}

void Transform::SetRotation(const Quaternion& q) {
    SetRotationValue(parent ? (Quaternion::Inverse(parent->Rotation()) * q).Normalized() : q.Normalized());
}

// A product per axis that ignores rotation, so it is only approximate below a rotated parent with
// uneven scale.
Vector3 Transform::LossyScale() const {
    Vector3 s = localScale;
    for (const Transform* t = parent; t; t = t->parent) s = Vector3::Scale(s, t->localScale);
    return s;
}

Matrix4x4 Transform::LocalMatrix() const { return Matrix4x4::TRS(LocalPosition(), localRotation, localScale); }

Matrix4x4 Transform::LocalToWorldMatrix() const {
    if (!(kept & kWorld)) {
        world = parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        kept |= kWorld;
    }
    return world;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    if (!(kept & kInverse)) {
        worldInverse = LocalToWorldMatrix().Inverse();
        kept |= kInverse;
    }
    return worldInverse;
}

// In Self space the delta is turned but not scaled: a delta of length 2 moves 2 world units.
void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self)
        SetPosition(Position() + TransformDirection(delta));
    else
        SetPosition(Position() + delta);
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        SetRotationValue((localRotation * q).Normalized());
    else
        SetRotation(q * Rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (space == Space::Self)
        SetRotationValue((localRotation * q).Normalized());
    else
        SetRotation(q * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turning by 180 degrees about y around (1,0,0) takes (3,0,0) to (-1,0,0): the offset (2,0,0)
    // becomes (-2,0,0).
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 forward = target - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, up));
}

}  // namespace globe

#include "engine/scene/ComponentRegistry.h"
namespace globe {
GLOBE_COMPONENT(Transform);
}
