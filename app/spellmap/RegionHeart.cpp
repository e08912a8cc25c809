/*
 * Finds the point of a shape farthest from its outline by sampling, not by exact geometry.
 * DeepestPoint boxes the usable paths, then tries grids of points: Inside rejects those off the
 * shape and DistanceToOutline scores the rest. Each round centres a smaller grid on the best point
 * so far.
 */
#include "app/spellmap/RegionHeart.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace globe::app {
namespace {

bool Inside(const std::vector<std::vector<Vector2>>& paths, Vector2 p) {
    bool inside = false;
    for (const auto& path : paths)
        for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
            const Vector2 a = path[i], b = path[j];
            // The y test is true only when the edge spans p's height, so b.y - a.y can't be zero.
            // In a square from 0 to 4, p = (1, 1) has one edge to its right, at x = 4: one flip,
            // so inside.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    return inside;
}

float DistanceToOutline(const std::vector<std::vector<Vector2>>& paths, Vector2 p) {
    float best = std::numeric_limits<float>::max();
    for (const auto& path : paths)
        for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
            const Vector2 a = path[j], ab = path[i] - a;
            const float length2 = Vector2::Dot(ab, ab);
            // Clamping keeps the nearest point on the edge: from (0,0) to (4,0) with p = (6,3), 24
            // / 16 becomes 1, giving (4,0). Repeated points make a zero-length edge, where t = 0
            // avoids dividing by zero.
            const float t = length2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, (p - (a + ab * t)).Magnitude());
        }
    return best;
}

}  // namespace

RegionHeart DeepestPoint(const std::vector<std::vector<Vector2>>& paths) {
    Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 high{-low.x, -low.y};
    size_t points = 0;
    for (const auto& path : paths) {
        // Fewer than three points enclose no area.
        if (path.size() < 3) continue;
        points += path.size();
        for (const Vector2& p : path) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    }
    if (points == 0) return {};
    std::vector<std::vector<Vector2>> closed;
    for (const auto& path : paths)
        if (path.size() >= 3) closed.push_back(path);

    // A coarse grid over the box, then finer grids round the best point so far.
    RegionHeart best{(low + high) * 0.5f, 0};
    Vector2 centre = best.point;
    Vector2 half = (high - low) * 0.5f;
    for (int round = 0; round < 4; ++round) {
        const int steps = round == 0 ? 48 : 16;  // fine enough at first for a thin region to be met
        for (int i = 0; i <= steps; ++i)
            for (int j = 0; j <= steps; ++j) {
                const float fi = static_cast<float>(i) / static_cast<float>(steps);
                const float fj = static_cast<float>(j) / static_cast<float>(steps);
                const Vector2 p{centre.x - half.x + 2 * half.x * fi, centre.y - half.y + 2 * half.y * fj};
                if (!Inside(closed, p)) continue;
                const float depth = DistanceToOutline(closed, p);
                // Strictly greater, so the first of equal points wins.
                if (depth > best.depth) best = {p, depth};
            }
        centre = best.point;
        // Leaves two grid steps each side of the best point: a half-width of 24 becomes 2, then
        // 0.5, then 0.125.
        half = half * (4.0f / static_cast<float>(steps));
    }
    return best;
}

}  // namespace globe::app
