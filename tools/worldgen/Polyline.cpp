/*
 * Resamples curves at even spacing and finds the nearest point on a line. SampleCurve first lays a
 * dense chain of points along the spline, measures it, then walks it to place the final points,
 * because the spline's own parameter does not advance evenly with distance.
 */
#include "Polyline.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace lh::worldgen {
namespace {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the directions there.
glm::vec2 CatmullRom(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

std::vector<glm::vec2> SampleCurve(const std::vector<glm::vec2>& points, float step) {
    std::vector<glm::vec2> dense;
    if (points.size() < 2) return points;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // The ends lack an outer neighbour, so the next point is mirrored: 0 and 10 give -10.
        const glm::vec2 p0 = i == 0 ? 2.0f * points[0] - points[1] : points[i - 1];
        const glm::vec2 p3 =
            i + 2 < points.size() ? points[i + 2] : 2.0f * points[i + 1] - points[i];
        const int pieces =
            std::max(4, static_cast<int>(glm::distance(points[i], points[i + 1]) / 2.0f));
        for (int k = 0; k < pieces; ++k) {
            dense.push_back(CatmullRom(p0, points[i], points[i + 1], p3,
                                       static_cast<float>(k) / static_cast<float>(pieces)));
        }
    }
    dense.push_back(points.back());

    float total = 0.0f;
    for (std::size_t i = 1; i < dense.size(); ++i)
        total += glm::distance(dense[i - 1], dense[i]);
    // The spacing is adjusted so that whole pieces fill the length: 1003 m at a step of 10 gives
    // 100 pieces of 10.03 m.
    const int count = std::max(1, static_cast<int>(std::round(total / step)));
    const float spacing = total / static_cast<float>(count);

    std::vector<glm::vec2> out{dense.front()};
    float walked = 0.0f;
    float next = spacing;
    for (std::size_t i = 1; i < dense.size(); ++i) {
        const float piece = glm::distance(dense[i - 1], dense[i]);
        // One dense piece may hold several points. Stopping at `count` leaves the last point to
        // the exact end below, so rounding cannot put two there.
        while (piece > 0.0f && walked + piece >= next && static_cast<int>(out.size()) < count) {
            const float t = (next - walked) / piece;
            out.push_back(dense[i - 1] + (dense[i] - dense[i - 1]) * t);
            next += spacing;
        }
        walked += piece;
    }
    out.push_back(dense.back());
    return out;
}

LineHit NearestOnLine(const std::vector<glm::vec2>& line, glm::vec2 point) {
    LineHit best{std::numeric_limits<float>::max(), 0, 0.0f};
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const glm::vec2 a = line[i];
        const glm::vec2 ab = line[i + 1] - a;
        const float length2 = glm::dot(ab, ab);
        const float t =
            length2 > 0.0f ? std::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        const float d = glm::distance(point, a + ab * t);
        // Among equally near segments the first wins.
        if (d < best.distance) best = {d, i, t};
    }
    return best;
}

}  // namespace lh::worldgen
