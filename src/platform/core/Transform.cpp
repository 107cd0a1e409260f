/*
 * Stores only values local to the parent and works out world values on each call by recursing up
 * the parent chain, so nothing needs refreshing when an ancestor moves. The world setters undo the
 * parent's part and store a local result.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/core/GameObject.h"

namespace lh {

Transform* Transform::parent() const {
    GameObject* up = owner_.parent();
    return up ? &up->transform() : nullptr;
}

glm::quat Transform::FromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first. ToEuler extracts in the same Y, X, Z order, so the two have
    // to change together.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(glm::quat rotation) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), yaw, pitch, roll);
    glm::vec3 degrees = glm::degrees(glm::vec3(pitch, yaw, roll));
    for (int i = 0; i < 3; ++i) {
        // Negative angles are moved up one turn: -90 becomes 270.
        if (degrees[i] < 0) degrees[i] += 360.0f;
    }
    return degrees;
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = FromEuler(degrees);
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Scale acts first, then rotation, then translation: with scale 2, no rotation and position
    // (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    const Transform* up = parent();
    return up ? up->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
    const Transform* up = parent();
    return up ? up->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    const Transform* up = parent();
    return up ? up->rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}

void Transform::SetPosition(glm::vec3 position) {
    const Transform* up = parent();
    localPosition_ = up ? up->InverseTransformPoint(position) : position;
}

void Transform::SetRotation(glm::quat rotation) {
    const Transform* up = parent();
    // Cancels the parent's rotation: under a parent at yaw 90, a world yaw of 120 is stored as 30.
    localRotation_ = up ? glm::inverse(up->rotation()) * rotation : rotation;
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(FromEuler(degrees));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    // The matrix needs an inverse, so no scale in the chain may be zero.
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

}  // namespace lh
