/*
 * Builds a Bullet sphere and its volume from the scaled radius; each setter stores its value
 * before telling the base class through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/FieldReader.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ColliderShape.h"

namespace lh {

void SphereCollider::SetCenter(glm::vec3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::Fields(FieldReader& fields) {
    Collider::Fields(fields);
    fields("center", center_)("radius", radius_);
}

ColliderShape SphereCollider::BuildShape(glm::vec3 scale, bool) const {
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    // Radius 0.5 under scale (1, -3, 2) gives 1.5. The floor keeps a zero radius or scale from
    // making a ball of no size and no volume.
    const float radius = std::max(std::abs(radius_) * largest, 0.0005f);
    ColliderShape built;
    built.shape = std::make_unique<btSphereShape>(radius);
    built.volume = 4.0f / 3.0f * glm::pi<float>() * radius * radius * radius;
    return built;
}

}  // namespace lh
