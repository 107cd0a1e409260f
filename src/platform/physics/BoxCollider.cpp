/*
 * Builds a Bullet box from a centre, a size and the object's scale. The setters store a value and
 * then call ShapeChanged; BuildShape later works from the stored size, while the centre is passed
 * on separately through shapeCenter.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <glm/common.hpp>

#include "platform/core/FieldReader.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ColliderShape.h"

namespace lh {

namespace {

// Bullet rounds a box's corners by its margin; a thin box keeps a margin it can hold.
constexpr float kMaxMargin = 0.04f;
// Keeps a box with a zero size or scale from collapsing to no thickness and zero volume.
constexpr float kMinHalfExtent = 0.0005f;

}  // namespace

void BoxCollider::SetCenter(glm::vec3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(glm::vec3 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::Fields(FieldReader& fields) {
    Collider::Fields(fields);
    fields("center", center_)("size", size_);
}

ColliderShape BoxCollider::BuildShape(glm::vec3 scale, bool) const {
    // The absolute value lets a mirrored (negative) scale give the same box as a positive one.
    const glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(kMinHalfExtent));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Size (2, 0.1, 1) at scale 1 gives halves (1, 0.05, 0.5), a margin of 0.0125 and a volume of
    // 0.2.
    box->setMargin(std::min(kMaxMargin, 0.25f * std::min({half.x, half.y, half.z})));
    ColliderShape built;
    built.shape = std::move(box);
    built.volume = 8.0f * half.x * half.y * half.z;
    return built;
}

}  // namespace lh
