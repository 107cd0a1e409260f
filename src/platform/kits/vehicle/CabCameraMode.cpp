/*
 * Places the camera on the seat anew at each step with no smoothing, so activating and resetting
 * are simply a step with no tilt.
 */
#include "platform/kits/vehicle/CabCameraMode.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace lh {

void CabCameraMode::Activate(Transform& self, Transform& target, glm::vec3 targetOffset) {
    Step(self, target, targetOffset, 0.0f, 0.0f);
}

void CabCameraMode::Reset(Transform& self, Transform& target, glm::vec3 targetOffset) {
    Step(self, target, targetOffset, 0.0f, 0.0f);
}

void CabCameraMode::Step(Transform& self, Transform& target, glm::vec3, float tilt, float) {
    const GameObject* anchor = target.gameObject().Find(anchorPath);
    const Transform& seat = anchor ? anchor->transform() : target;
    self.SetPosition(anchor ? seat.position() : target.TransformPoint(fallbackOffset));
    // Multiplying on the right rolls the view about the seat's own z axis, whichever way the cab
    // is turned.
    self.SetRotation(seat.rotation() * glm::angleAxis(glm::radians(tilt), glm::vec3(0, 0, 1)));
}

}  // namespace lh
