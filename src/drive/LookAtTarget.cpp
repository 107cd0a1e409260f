/*
 * Turns the object in LateUpdate so that it looks along the line to its target, with world up as
 * reference.
 */
#include "drive/LookAtTarget.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

namespace lh {

void LookAtTarget::Fields(FieldReader& fields) {
    fields("target", target);
}

void LookAtTarget::LateUpdate() {
    if (!target) return;
    const glm::vec3 direction = target->transform().position() - transform().position();
    // A near-zero direction cannot be normalized.
    if (glm::length(direction) < 1e-4f) return;
    transform().SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)));
}

}  // namespace lh
