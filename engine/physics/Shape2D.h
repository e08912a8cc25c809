#pragma once
// Plane shapes in world space for the 2-D overlap tests: a circle, or closed paths whose inside is
// given by the even-odd rule over all of them (so a path inside another is a hole, and one inside that
// an island). Overlaps are exact for concave paths: two shapes overlap when an edge of one crosses or
// touches an edge of the other, or when one lies inside the other. Bounding boxes of the shape, of each
// path and of each edge are checked first, so a small shape against a large one costs little.
#include "engine/core/Vector.h"

#include <limits>
#include <vector>

namespace globe {

struct Point2D {
    double x = 0;
    double y = 0;
};

struct Bounds2D {
    double xMin = std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    void Add(const Point2D& p);
    bool Empty() const { return xMin > xMax; }
    // Closed boxes: boxes that only touch overlap.
    bool Overlaps(const Bounds2D& o) const {
        return xMin <= o.xMax && o.xMin <= xMax && yMin <= o.yMax && o.yMin <= yMax;
    }
};

// A map of the plane: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2D {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point2D Apply(const Vector2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // How much the map stretches its x and y axes, the larger one.
    double MaxScale() const;
    bool operator==(const Affine2D&) const = default;
};

class Shape2D {
public:
    // Empty: contains and overlaps nothing.
    void Clear();
    // A circle; a radius of 0 or less leaves the shape empty.
    void SetCircle(const Point2D& centre, double radius);
    // Adds a closed path (the last point joins the first); one of fewer than three points encloses
    // nothing and is left out.
    void AddPath(std::vector<Point2D> points);

    bool Empty() const { return !circle && paths.empty(); }
    const Bounds2D& Bounds() const { return bounds; }
    bool Contains(const Point2D& p) const;

    static bool Overlap(const Shape2D& a, const Shape2D& b);

private:
    struct Path {
        std::vector<Point2D> points;
        Bounds2D bounds;
    };

    bool PathsContain(const Point2D& p) const;
    static bool EdgesCross(const Shape2D& a, const Shape2D& b);
    static bool CircleMeetsPaths(const Shape2D& circle, const Shape2D& paths);

    bool circle = false;
    Point2D centre;
    double radius = 0;
    std::vector<Path> paths;
    Bounds2D bounds;
};

}  // namespace globe
