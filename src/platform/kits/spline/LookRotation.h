#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace lh {

// The rotation that turns the forward axis (+z) onto forward with its up axis as close to up
// as it can be. Up along forward falls back to another axis; no forward gives no rotation.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up);

}  // namespace lh
