#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>

#include "platform/physics/PhysicsQuery.h"

namespace lh {

class PhysicsWorld;

// The first static ground along a ray: colliders on the mask's layers that move with no body;
// a body on those layers (a crate on the road) is looked past, and triggers are never seen.
// Bullet finds a ray's hit on a convex shape by iteration whose error grows with the shape,
// some centimetres on a box of a few hundred metres, which a stiff suspension feels as
// hammering; a hit on a BoxCollider is therefore solved again exactly against the box.
std::optional<RaycastHit> CastGround(PhysicsWorld& world, glm::vec3 origin, glm::vec3 direction,
                                     float maxDistance, std::uint32_t groundMask);

}  // namespace lh
