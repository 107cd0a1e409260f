#include "platform/kits/spline/CatmullRom.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace lh {

namespace {

// Shorter than this is the same point: a hundredth of a millimetre at metre scale.
constexpr double kSamePoint = 1e-5;

double KnotInterval(const glm::dvec3& from, const glm::dvec3& to) {
    return std::sqrt(glm::distance(from, to));
}

// The Catmull-Rom segment from p1 to p2 written as a cubic Hermite segment: its end tangents
// follow from the non-uniform knot intervals, scaled to the segment's own parameter.
CubicSegment Segment(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& p2,
                     const glm::dvec3& p3) {
    const double d1 = KnotInterval(p1, p2);
    if (d1 * d1 < kSamePoint) return {.a = p1};
    double d0 = KnotInterval(p0, p1);
    double d2 = KnotInterval(p2, p3);
    if (d0 * d0 < kSamePoint) d0 = d1;
    if (d2 * d2 < kSamePoint) d2 = d1;
    const glm::dvec3 m1 = ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1) * d1;
    const glm::dvec3 m2 = ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2) * d1;
    return {.a = p1, .b = m1, .c = 3.0 * (p2 - p1) - 2.0 * m1 - m2, .d = 2.0 * (p1 - p2) + m1 + m2};
}

}  // namespace

std::vector<CubicSegment> CentripetalCatmullRom(const std::vector<glm::dvec3>& points) {
    std::vector<CubicSegment> segments;
    const std::size_t n = points.size();
    if (n < 2) return segments;
    const glm::dvec3 before = 2.0 * points[0] - points[1];
    const glm::dvec3 after = 2.0 * points[n - 1] - points[n - 2];
    segments.reserve(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        segments.push_back(Segment(i == 0 ? before : points[i - 1], points[i], points[i + 1],
                                   i + 2 < n ? points[i + 2] : after));
    }
    return segments;
}

}  // namespace lh
