/*
 * Builds shapes as closures that answer one point with a signed distance. The basic shapes capture
 * their numbers by value and the combining functions move their operands in, so a shape owns all
 * it needs and can outlive its parts. Moving, turning and mirroring change the sampled point, not
 * the shape. Combining by min and max keeps the sign right, but away from the edge the amount may
 * not be the true distance, which carries into Grow, Outline and feathering.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <utility>

namespace lh::icons {

Shape Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Shape Box(glm::vec2 centre, glm::vec2 halfSize, float radius) {
    return [=](glm::vec2 p) {
        // q is measured from the centre of the corner's rounding. For half size (10, 5), radius 2
        // and a point 13 to the right, q is (5, -3) and the result 5 - 2 = 3 outside. At the
        // centre q is (-8, -3), giving -3 - 2 = -5.
        const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(radius);
        return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Shape Segment(glm::vec2 a, glm::vec2 b, float halfWidth) {
    return [=](glm::vec2 p) {
        const glm::vec2 pa = p - a, ba = b - a;
        // Clamping to the ends makes them round. From (0, 0) to (10, 0), the point (13, 4) gives
        // 1.3, cut to 1, so it is measured from b at distance 5. The ends must differ, as their
        // squared distance is the divisor.
        const float along = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * along) - halfWidth;
    };
}

Shape Polygon(std::vector<glm::vec2> corners) {
    return [corners = std::move(corners)](glm::vec2 p) {
        // Distances stay squared until the return, which saves a root for each edge. At least one
        // corner is required, and neighbouring corners must differ.
        float nearest = glm::dot(p - corners[0], p - corners[0]);
        float sign = 1;
        // j trails i by one and starts at the last corner, so the closing edge is included.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i, ++i) {
            const glm::vec2 e = corners[j] - corners[i];
            const glm::vec2 w = p - corners[i];
            const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::dot(b, b));
            const bool c1 = p.y >= corners[i].y, c2 = p.y<corners[j].y, c3 = e.x * w.y> e.y * w.x;
            // Counts the edges crossed by a horizontal ray from p; an odd number leaves the sign
            // negative, meaning inside. Comparing one end with >= and the other with < counts a
            // shared corner once.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(nearest);
    };
}

Shape Ring(glm::vec2 centre, float radius, float halfWidth) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - halfWidth; };
}

Shape Arc(glm::vec2 centre, float radius, float halfWidth, float fromDegrees, float toDegrees) {
    const glm::vec2 from = Polar(centre, radius, fromDegrees);
    const glm::vec2 to = Polar(centre, radius, toDegrees);
    return [=](glm::vec2 p) {
        const glm::vec2 d = p - centre;
        float angle = glm::degrees(std::atan2(d.y, d.x));
        // atan2 answers within -180 to 180, so arcs that pass 180 need whole turns added. For an
        // arc from 150 to 390, a point at 20 becomes 380 and is on it, while one at 100 becomes
        // 460 and falls in the gap.
        while (angle < fromDegrees)
            angle += 360.0f;
        if (angle <= toDegrees) return std::abs(glm::length(d) - radius) - halfWidth;
        // In the gap the nearer end point counts, which rounds the ends.
        return std::min(glm::length(p - from), glm::length(p - to)) - halfWidth;
    };
}

Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::min(a(p), b(p)); };
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](glm::vec2 p) {
        // An empty list stays this far outside everywhere and so paints nothing.
        float nearest = 1e9f;
        for (const Shape& shape : shapes)
            nearest = std::min(nearest, shape(p));
        return nearest;
    };
}

Shape Subtract(Shape from, Shape cut) {
    return [from = std::move(from), cut = std::move(cut)](glm::vec2 p) {
        // Negating the cut swaps its inside and outside: a point 3 inside the shape and 1 inside
        // the cut gives max(-3, 1) = 1, outside.
        return std::max(from(p), -cut(p));
    };
}

Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), b(p)); };
}

Shape Grow(Shape shape, float units) {
    return [shape = std::move(shape), units](glm::vec2 p) { return shape(p) - units; };
}

Shape Outline(Shape shape, float halfWidth) {
    return [shape = std::move(shape), halfWidth](glm::vec2 p) {
        // The band straddles the edge. To keep it wholly inside, shrink the shape by halfWidth
        // first, as PaintBackdrop does for its rim.
        return std::abs(shape(p)) - halfWidth;
    };
}

Shape Moved(Shape shape, glm::vec2 offset) {
    return [shape = std::move(shape), offset](glm::vec2 p) { return shape(p - offset); };
}

Shape Mirrored(Shape shape) {
    return [shape = std::move(shape)](glm::vec2 p) { return shape({-p.x, p.y}); };
}

Shape Turned(Shape shape, float degrees) {
    // The point is turned back by the angle, which turns the shape forward: at 90 degrees (0, 1)
    // is looked up at (1, 0). Sine and cosine are worked out once here, not for each pixel.
    const float r = glm::radians(-degrees);
    const float c = std::cos(r), s = std::sin(r);
    return [shape = std::move(shape), c, s](glm::vec2 p) {
        return shape({p.x * c - p.y * s, p.x * s + p.y * c});
    };
}

glm::vec2 Polar(glm::vec2 centre, float radius, float degrees) {
    const float r = glm::radians(degrees);
    return centre + radius * glm::vec2(std::cos(r), std::sin(r));
}

}  // namespace lh::icons
