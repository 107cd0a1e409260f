#include "platform/kits/spline/LookRotation.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace lh {

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    constexpr float kTiny = 1e-12f;
    if (glm::dot(forward, forward) < kTiny) return {1, 0, 0, 0};
    forward = glm::normalize(forward);
    const glm::vec3 right = glm::cross(up, forward);
    if (glm::dot(right, right) < 1e-8f) {
        // Looking straight along up: keep the world's north (or east) on top.
        up = std::abs(forward.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    }
    return glm::normalize(glm::quatLookAtLH(forward, glm::normalize(up)));
}

}  // namespace lh
