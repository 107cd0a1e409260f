#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace lh::worldgen {

// Points every `step` metres along the Catmull-Rom curve through the given points, first and
// last included.
std::vector<glm::vec2> SampleCurve(const std::vector<glm::vec2>& points, float step);

struct LineHit {
    float distance = 0;  // from the query point to the line
    std::size_t segment = 0;
    float along = 0;  // 0..1 within that segment
};

// The nearest point of an open polyline (at least two points).
LineHit NearestOnLine(const std::vector<glm::vec2>& line, glm::vec2 point);

inline glm::vec2 Flat(glm::vec3 p) {
    return {p.x, p.z};
}
// The horizontal unit vector to the right of a direction (x east, z north).
inline glm::vec2 RightOf(glm::vec2 direction) {
    return {direction.y, -direction.x};
}

}  // namespace lh::worldgen
