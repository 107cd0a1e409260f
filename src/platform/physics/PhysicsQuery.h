#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace lh {

class Collider;

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

// Whether a query sees trigger colliders. Wheels and line-of-sight checks must not stop at
// trigger zones, so queries leave them out unless asked.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace lh
