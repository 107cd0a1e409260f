/*
 * Follows the target with two separate lags: heading_ trails the target's heading, and the
 * camera's position trails the point that heading gives. Reset sets both at once without a lag and
 * should come before the first Step, which continues from them.
 */
#include "platform/kits/vehicle/ChaseCameraMode.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "platform/core/Transform.h"

namespace lh {

namespace {

// Radians in the ground plane: 0 faces +z and a quarter turn faces +x.
float Heading(const Transform& transform) {
    const glm::vec3 forward = transform.forward();
    return std::atan2(forward.x, forward.z);
}

// The shorter way round from one heading to another.
float Turn(float from, float to) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // From 170 to -170 degrees, fmod gives -160, the correction makes it 200, and the result is a
    // turn of 20 rather than -340.
    float turn = std::fmod(to - from + kPi, 2 * kPi);
    if (turn < 0) turn += 2 * kPi;
    return turn - kPi;
}

void LookAt(Transform& self, glm::vec3 point, float tilt) {
    const glm::vec3 view = point - self.position();
    // Too short a view has no direction to normalize, so the rotation is kept.
    if (!(glm::length(view) > 1e-4f)) return;
    self.SetRotation(glm::quatLookAtLH(glm::normalize(view), glm::vec3(0, 1, 0)) *
                     glm::angleAxis(glm::radians(tilt), glm::vec3(0, 0, 1)));
}

}  // namespace

glm::vec3 ChaseCameraMode::Wanted(glm::vec3 lookPoint) const {
    const glm::vec3 behind(std::sin(heading_), 0.0f, std::cos(heading_));
    return lookPoint - behind * (distance + extraDistance) + glm::vec3(0, height, 0);
}

void ChaseCameraMode::Activate(Transform& self, Transform& target, glm::vec3 targetOffset) {
    Reset(self, target, targetOffset);
}

void ChaseCameraMode::Reset(Transform& self, Transform& target, glm::vec3 targetOffset) {
    heading_ = Heading(target);
    const glm::vec3 look = target.TransformPoint(targetOffset);
    self.SetPosition(Wanted(look));
    LookAt(self, look, 0.0f);
}

void ChaseCameraMode::Step(Transform& self, Transform& target, glm::vec3 targetOffset, float tilt,
                           float deltaTime) {
    // The exponential makes the lag independent of the frame rate. heading_ may grow past a full
    // circle, as Turn and the sine and cosine wrap it.
    heading_ += Turn(heading_, Heading(target)) * (1.0f - std::exp(-headingDamping * deltaTime));
    const glm::vec3 look = target.TransformPoint(targetOffset);
    const glm::vec3 wanted = Wanted(look);
    const float follow = 1.0f - std::exp(-positionDamping * deltaTime);
    self.SetPosition(self.position() + (wanted - self.position()) * follow);
    LookAt(self, look, tilt);
}

}  // namespace lh
