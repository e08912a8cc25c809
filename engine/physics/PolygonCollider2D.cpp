/*
 * Keeps a polygon's closed paths in local space and places them in world space as a Shape2D. Each
 * setter raises version, and UpdateShape compares that number, the map and the offset with those
 * of its last build to decide whether the points must be placed again. Template values go through
 * ReadField into the same setters, so loaded paths also cause a rebuild.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Log.h"

namespace globe {

void PolygonCollider2D::Bind(ClassBinder<PolygonCollider2D>& b) {
    b.Inherit<Collider2D>()
        .Field("points", &PolygonCollider2D::pointsField)
        .Field("paths", &PolygonCollider2D::pathsField);
}

bool ReadField(const TemplateValue& v, TemplateContext& ctx, PolygonCollider2D::PathsField& out) {
    if (out.several) {
        std::vector<std::vector<Vector2>> value;
        // Reads into a local first, so a value that fails to read leaves the collider's paths and
        // version untouched.
        if (!ReadField(v, ctx, value)) return false;
        out.owner->SetPaths(std::move(value));
    } else {
        std::vector<Vector2> value;
        if (!ReadField(v, ctx, value)) return false;
        out.owner->SetPoints(std::move(value));
    }
    return true;
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    static const std::vector<Vector2> none;
    // The static empty path keeps the returned reference valid after the call.
    return index >= 0 && index < PathCount() ? paths[static_cast<size_t>(index)] : none;
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) {
        Log::Error("a polygon collider of {} has no path {}", Name(), index);
        return;
    }
    // With two paths, index 3 grows the list to four and leaves path 2 empty; AddPath later leaves
    // that one out.
    if (index >= PathCount()) paths.resize(static_cast<size_t>(index) + 1);
    paths[static_cast<size_t>(index)] = std::move(points);
    ++version;
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vector2>> value) {
    paths = std::move(value);
    ++version;
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    paths.clear();
    paths.push_back(std::move(points));
    ++version;
}

void PolygonCollider2D::UpdateShape(const Affine2D& toWorld, Shape2D& shape) const {
    // Maps of many points are placed once and kept while nothing moves.
    if (builtVersion == version && builtMap == toWorld && builtOffset.x == offset.x &&
        builtOffset.y == offset.y)
        return;
    shape.Clear();
    for (const auto& path : paths) {
        std::vector<Point2D> placed;
        placed.reserve(path.size());
        for (const Vector2& p : path) placed.push_back(toWorld.Apply({p.x + offset.x, p.y + offset.y}));
        shape.AddPath(std::move(placed));
    }
    builtVersion = version;
    builtMap = toWorld;
    builtOffset = offset;
}

GLOBE_COMPONENT(PolygonCollider2D);

}  // namespace globe
