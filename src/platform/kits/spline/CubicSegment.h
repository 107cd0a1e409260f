#pragma once

#include <glm/vec3.hpp>

namespace lh {

// One piece of a spline: p(u) = a + b u + c u^2 + d u^3 for u in 0..1.
struct CubicSegment {
    glm::dvec3 a{0.0}, b{0.0}, c{0.0}, d{0.0};

    glm::dvec3 Position(double u) const { return a + u * (b + u * (c + u * d)); }
    glm::dvec3 Derivative(double u) const { return b + u * (2.0 * c + u * (3.0 * d)); }
};

}  // namespace lh
