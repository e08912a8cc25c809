#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// Left-handed, y up, z forward. World values come from the parent chain; the world matrix and its inverse
// are kept until this transform or one above it changes, so reading them is cheap in a still scene.
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace globe {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform();

    Transform* Parent() const { return parent; }
    // Keeps the world position, rotation and scale unless `worldPositionStays` is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(Kids().size()); }
    // Null for an index out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return Kids(); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Root();
    // Finds a descendant by a path of child names separated by '/', hidden ones included. Null if absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    virtual Vector3 LocalPosition() const { return localPosition; }
    virtual void SetLocalPosition(const Vector3& p) { Assign(localPosition, p); }
    const Quaternion& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& q) { SetRotationValue(q.Normalized()); }
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& s) { Assign(localScale, s); }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetRotationValue(Quaternion::Euler(e)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::forward; }
    Vector3 Right() const { return Rotation() * Vector3::right; }
    Vector3 Up() const { return Rotation() * Vector3::up; }

    Matrix4x4 LocalMatrix() const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(Rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const { return LocalToWorldMatrix().MultiplyVector(v); }

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& target, const Vector3& up = Vector3::up);

protected:
    // Every change of what places this transform calls it: it drops what this subtree keeps.
    void Changed();
    // Writes `value` and drops what is kept if the bits differ: setting what is already there (a canvas
    // does each frame) keeps everything.
    template <class T>
    void Assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        Changed();
    }
    // Kept until it or one above it changes. A child's world rests on its parent's and its rect on a rect
    // parent's rect, so Changed stops at a transform that keeps nothing: nothing below needs dropping.
    enum Kept : std::uint8_t { kWorld = 1, kInverse = 2, kRect = 4 };
    mutable std::uint8_t kept = 0;

    Vector3 localPosition = Vector3::zero;

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    // Destroying many children of one parent leaves their places to be swept at the next read, so that
    // destroying N of them costs O(N) and not O(N^2).
    void ForgetChild(const Transform* child) { gone.push_back(child); }
    std::vector<Transform*>& Kids() const {
        if (!gone.empty()) Sweep();
        return children;
    }
    void Sweep() const;
    void SetRotationValue(const Quaternion& q) { Assign(localRotation, q); }

    Quaternion localRotation = Quaternion::identity;
    Vector3 localScale = Vector3::one;
    Transform* parent = nullptr;
    mutable std::vector<Transform*> children;
    mutable std::vector<const Transform*> gone;  // destroyed children still in `children`; never read
    mutable Matrix4x4 world;
    mutable Matrix4x4 worldInverse;
};

}  // namespace globe
