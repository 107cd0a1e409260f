/*
 * Builds a Bullet capsule along a chosen axis from a radius, a tip-to-tip height and the object's
 * scale. Each setter stores its value and calls ShapeChanged; BuildShape turns the stored values
 * into a shape and its volume, and the centre travels separately through shapeCenter.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/FieldReader.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ColliderShape.h"

namespace lh {

void CapsuleCollider::SetCenter(glm::vec3 center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::Fields(FieldReader& fields) {
    Collider::Fields(fields);
    fields("center", center_)("radius", radius_)("height", height_);
    fields.Enum("direction", direction_,
                {{"X", Direction::X}, {"Y", Direction::Y}, {"Z", Direction::Z}});
}

ColliderShape CapsuleCollider::BuildShape(glm::vec3 scale, bool) const {
    // The height follows the scale of the capsule's own axis. A capsule's cross-section must stay
    // round, so the radius takes the larger of the other two scales.
    const glm::vec3 s = glm::abs(scale);
    float along = s.y;
    float across = std::max(s.x, s.z);
    if (direction_ == Direction::X) {
        along = s.x;
        across = std::max(s.y, s.z);
    } else if (direction_ == Direction::Z) {
        along = s.z;
        across = std::max(s.x, s.y);
    }
    const float radius = std::max(std::abs(radius_) * across, 0.0005f);
    // Bullet's capsule height excludes the rounded ends, so both radii come off. With the default
    // radius 0.5 and height 2, scale (1, 2, 3) gives radius 1.5 and a straight part of 4 - 3 = 1.
    // A height below the diameter clamps to 0, which leaves a ball.
    const float straight = std::max(std::abs(height_) * along - 2.0f * radius, 0.0f);

    ColliderShape built;
    switch (direction_) {
        case Direction::X:
            built.shape = std::make_unique<btCapsuleShapeX>(radius, straight);
            break;
        case Direction::Y:
            built.shape = std::make_unique<btCapsuleShape>(radius, straight);
            break;
        case Direction::Z:
            built.shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
            break;
    }
    const float pi = glm::pi<float>();
    // Cylinder plus the two end halves, which together make one sphere.
    built.volume = pi * radius * radius * straight + 4.0f / 3.0f * pi * radius * radius * radius;
    return built;
}

}  // namespace lh
