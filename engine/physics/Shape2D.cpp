/*
 * Holds a circle or a set of closed paths and answers whether a point lies inside and whether two
 * shapes overlap. Setting a circle drops the paths and adding a path drops the circle, so a shape
 * is one kind at a time. Overlap rejects by bounding box, then picks a test by kind: centre
 * distance for two circles, edge distance for a circle against paths, and edge crossings followed
 * by containment for paths against paths. Touching counts as overlapping throughout.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace globe {
namespace {

// Positive when o, a, b turn anticlockwise, negative when clockwise, zero when they lie on one
// line: (0,0), (1,0), (0,1) gives 1.
double Cross(const Point2D& o, const Point2D& a, const Point2D& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

int Sign(double v) { return (v > 0) - (v < 0); }

Bounds2D EdgeBounds(const Point2D& p, const Point2D& q) {
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

// `p` lies on the line through a and b; true when it also lies between them.
bool Between(const Point2D& a, const Point2D& b, const Point2D& p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Segments that cross or touch (an end on the other, or overlapping along one line).
bool SegmentsMeet(const Point2D& p1, const Point2D& p2, const Point2D& q1, const Point2D& q2) {
    int d1 = Sign(Cross(q1, q2, p1));
    int d2 = Sign(Cross(q1, q2, p2));
    int d3 = Sign(Cross(p1, p2, q1));
    int d4 = Sign(Cross(p1, p2, q2));
    // Each segment has its ends strictly on opposite sides of the other's line, so they cross at
    // an inner point. A zero sign means an end lies on the other line, which is the precondition
    // Between needs below.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && Between(q1, q2, p1)) || (d2 == 0 && Between(q1, q2, p2)) ||
           (d3 == 0 && Between(p1, p2, q1)) || (d4 == 0 && Between(p1, p2, q2));
}

double SqrDistanceToSegment(const Point2D& p, const Point2D& a, const Point2D& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double length2 = dx * dx + dy * dy;
    // t is the nearest point's place along the segment, clamped to its ends; a zero-length segment
    // uses a. For p (3,4) and the segment (0,0) to (2,0), t is 6/4, clamped to 1, and the squared
    // distance is 1 + 16 = 17.
    double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

}  // namespace

void Bounds2D::Add(const Point2D& p) {
    xMin = std::min(xMin, p.x);
    yMin = std::min(yMin, p.y);
    xMax = std::max(xMax, p.x);
    yMax = std::max(yMax, p.y);
}

double Affine2D::MaxScale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }

void Shape2D::Clear() {
    circle = false;
    radius = 0;
    paths.clear();
    bounds = {};
}

void Shape2D::SetCircle(const Point2D& c, double r) {
    Clear();
    // Written as a negation so that a NaN radius also leaves the shape empty.
    if (!(r > 0)) return;
    circle = true;
    centre = c;
    radius = r;
    bounds = {c.x - r, c.y - r, c.x + r, c.y + r};
}

void Shape2D::AddPath(std::vector<Point2D> points) {
    if (circle) Clear();
    if (points.size() < 3) return;
    Path path{std::move(points), {}};
    for (const Point2D& p : path.points) path.bounds.Add(p);
    // Two opposite corners are enough to widen the shape's box by the whole path.
    bounds.Add({path.bounds.xMin, path.bounds.yMin});
    bounds.Add({path.bounds.xMax, path.bounds.yMax});
    paths.push_back(std::move(path));
}

bool Shape2D::Contains(const Point2D& p) const {
    if (Empty() || p.x < bounds.xMin || p.x > bounds.xMax || p.y < bounds.yMin || p.y > bounds.yMax)
        return false;
    if (circle) {
        double dx = p.x - centre.x, dy = p.y - centre.y;
        return dx * dx + dy * dy <= radius * radius;
    }
    return PathsContain(p);
}

bool Shape2D::PathsContain(const Point2D& p) const {
    // Even-odd: count the edges that a ray from p towards +x crosses, over every path.
    bool inside = false;
    for (const Path& path : paths) {
        const Bounds2D& b = path.bounds;
        if (p.y < b.yMin || p.y > b.yMax || p.x > b.xMax) continue;  // the ray crosses none of its edges
        const auto& pts = path.points;
        // j trails i and starts at the last point, so the closing edge is counted too.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            // A point level with p counts as below it, so a ray through a corner shared by a
            // rising and a falling edge isn't miscounted. Horizontal edges are skipped here, which
            // also keeps the division below from being by zero.
            if ((pts[i].y > p.y) == (pts[j].y > p.y)) continue;
            double x = pts[j].x + (p.y - pts[j].y) * (pts[i].x - pts[j].x) / (pts[i].y - pts[j].y);
            // For the square (0,0) to (2,2) and p (1,1), the edges at x = 0 and x = 2 both span
            // p.y, but only the second lies to the right, so one flip gives inside.
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

bool Shape2D::EdgesCross(const Shape2D& a, const Shape2D& b) {
    for (const Path& pa : a.paths) {
        if (!pa.bounds.Overlaps(b.bounds)) continue;
        for (size_t i = 0; i < pa.points.size(); ++i) {
            const Point2D& p = pa.points[i];
            const Point2D& q = pa.points[(i + 1) % pa.points.size()];
            Bounds2D e = EdgeBounds(p, q);
            // Edges away from the other shape's box are dropped before its points are walked,
            // which spares most of the pairwise tests.
            if (!e.Overlaps(b.bounds)) continue;
            for (const Path& pb : b.paths) {
                if (!pb.bounds.Overlaps(e)) continue;
                for (size_t j = 0; j < pb.points.size(); ++j) {
                    const Point2D& r = pb.points[j];
                    const Point2D& s = pb.points[(j + 1) % pb.points.size()];
                    if (EdgeBounds(r, s).Overlaps(e) && SegmentsMeet(p, q, r, s)) return true;
                }
            }
        }
    }
    return false;
}

bool Shape2D::CircleMeetsPaths(const Shape2D& c, const Shape2D& s) {
    // Catches a disc lying wholly inside the paths, which comes near no edge.
    if (s.PathsContain(c.centre)) return true;
    // Otherwise the disc overlaps the paths' inside only where it reaches one of their edges.
    double r2 = c.radius * c.radius;
    for (const Path& path : s.paths) {
        if (!path.bounds.Overlaps(c.bounds)) continue;
        for (size_t i = 0; i < path.points.size(); ++i) {
            const Point2D& p = path.points[i];
            const Point2D& q = path.points[(i + 1) % path.points.size()];
            if (EdgeBounds(p, q).Overlaps(c.bounds) && SqrDistanceToSegment(c.centre, p, q) <= r2)
                return true;
        }
    }
    return false;
}

bool Shape2D::Overlap(const Shape2D& a, const Shape2D& b) {
    if (a.Empty() || b.Empty() || !a.bounds.Overlaps(b.bounds)) return false;
    if (a.circle && b.circle) {
        // Compares squares to avoid a root: radii 1 and 2 with centres 3 apart give 9 <= 9, a
        // touch.
        double dx = a.centre.x - b.centre.x, dy = a.centre.y - b.centre.y, r = a.radius + b.radius;
        return dx * dx + dy * dy <= r * r;
    }
    if (a.circle) return CircleMeetsPaths(a, b);
    if (b.circle) return CircleMeetsPaths(b, a);
    // Must come before the containment checks, which test a single point of each path and could
    // miss a partial overlap.
    if (EdgesCross(a, b)) return true;
    // No edges meet, so each path lies wholly inside or wholly outside the other shape: one point of
    // each path tells which.
    for (const Path& p : a.paths)
        if (b.Contains(p.points.front())) return true;
    for (const Path& p : b.paths)
        if (a.Contains(p.points.front())) return true;
    return false;
}

}  // namespace globe
