#pragma once
// An area bounded by closed paths of points in the object's local space, moved by `offset`; it turns
// and scales with the object. With several paths the inside is given by the even-odd rule over all of
// them: a path inside another cuts a hole, a path inside that hole is an island again. Paths may be
// concave; a path of fewer than three points encloses nothing.
//
// Template fields: "points" ([[x, y], ...], one closed path) or "paths" ([[[x, y], ...], ...], several).
#include "engine/physics/Collider2D.h"

#include <cstdint>
#include <vector>

namespace globe {

class PolygonCollider2D : public Collider2D {
public:
    int PathCount() const { return static_cast<int>(paths.size()); }
    // The points of one path; empty for an index out of range.
    const std::vector<Vector2>& GetPath(int index) const;
    const std::vector<std::vector<Vector2>>& Paths() const { return paths; }
    // The first path.
    const std::vector<Vector2>& Points() const { return GetPath(0); }

    // Replaces one path; an index past the end adds empty paths up to it. A negative index is an error
    // (logged) and changes nothing.
    void SetPath(int index, std::vector<Vector2> points);
    void SetPaths(std::vector<std::vector<Vector2>> value);
    // Makes the shape this one closed path.
    void SetPoints(std::vector<Vector2> points);

    static void Bind(ClassBinder<PolygonCollider2D>& b);

    // A template field that writes through SetPoints ("points") or SetPaths ("paths").
    struct PathsField {
        PolygonCollider2D* owner;
        bool several;
    };

protected:
    void UpdateShape(const Affine2D& toWorld, Shape2D& shape) const override;

private:
    std::vector<std::vector<Vector2>> paths;
    std::uint64_t version = 1;  // counts changes to the paths
    PathsField pointsField{this, false};
    PathsField pathsField{this, true};

    // What the shape in world space was last built for.
    mutable std::uint64_t builtVersion = 0;
    mutable Affine2D builtMap;
    mutable Vector2 builtOffset;
};

bool ReadField(const TemplateValue& v, TemplateContext& ctx, PolygonCollider2D::PathsField& out);

}  // namespace globe
