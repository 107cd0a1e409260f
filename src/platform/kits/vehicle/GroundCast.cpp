#include "platform/kits/vehicle/GroundCast.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace lh {

namespace {

constexpr int kMaxBodiesPassed = 4;
// How far past a body's surface the next cast starts, metres.
constexpr float kStepInside = 1e-3f;

// Where the segment from origin over span enters the box, as a fraction of span, with the
// entered face's outward normal in the box's space.
std::optional<std::pair<float, glm::vec3>> EnterBox(glm::vec3 origin, glm::vec3 span, glm::vec3 low,
                                                    glm::vec3 high) {
    float enter = 0.0f;
    float leave = 1.0f;
    glm::vec3 normal(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(span[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
            continue;
        }
        float near = (low[axis] - origin[axis]) / span[axis];
        float far = (high[axis] - origin[axis]) / span[axis];
        float side = -1.0f;
        if (near > far) {
            std::swap(near, far);
            side = 1.0f;
        }
        if (near > enter) {
            enter = near;
            normal = glm::vec3(0.0f);
            normal[axis] = side;
        }
        leave = std::min(leave, far);
        if (enter > leave) return std::nullopt;
    }
    if (normal == glm::vec3(0.0f)) return std::nullopt;  // started inside
    return std::pair{enter, normal};
}

void RefineOnBox(const BoxCollider& box, glm::vec3 origin, glm::vec3 span, RaycastHit& hit) {
    const glm::mat4 toWorld = box.transform().localToWorldMatrix();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 localOrigin(toLocal * glm::vec4(origin, 1.0f));
    const glm::vec3 localSpan(toLocal * glm::vec4(span, 0.0f));
    const glm::vec3 half = box.size() * 0.5f;
    const auto entry = EnterBox(localOrigin, localSpan, box.center() - half, box.center() + half);
    if (!entry) return;
    const float length = glm::length(span);
    hit.distance = entry->first * length;
    hit.point = origin + span * entry->first;
    hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * entry->second);
}

}  // namespace

std::optional<RaycastHit> CastGround(PhysicsWorld& world, glm::vec3 origin, glm::vec3 direction,
                                     float maxDistance, std::uint32_t groundMask) {
    const float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    const glm::vec3 unit = direction / length;
    glm::vec3 from = origin;
    float travelled = 0.0f;
    // A body on a ground layer (a crate on the road) is looked past: starting inside it, the
    // next cast does not see it again.
    for (int attempt = 0; attempt < kMaxBodiesPassed; ++attempt) {
        auto hit = world.Raycast(from, unit, maxDistance - travelled, groundMask);
        if (!hit) return std::nullopt;
        if (!hit->collider->attachedRigidbody()) {
            if (const auto* box = dynamic_cast<const BoxCollider*>(hit->collider))
                RefineOnBox(*box, from, unit * (maxDistance - travelled), *hit);
            hit->distance += travelled;
            return hit;
        }
        travelled += hit->distance + kStepInside;
        from = origin + unit * travelled;
        if (travelled >= maxDistance) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace lh
