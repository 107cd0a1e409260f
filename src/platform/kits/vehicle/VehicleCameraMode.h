#pragma once

#include <glm/vec3.hpp>

namespace lh {

class Transform;

// One way the vehicle camera follows its truck. The camera controller calls these on the
// mode it holds, with its own transform (self), the truck's (target) and the point of the
// truck it looks at, in the truck's space (targetOffset). A component on the camera's
// object that implements this interface fills the orbit slot of the controller.
class VehicleCameraMode {
  public:
    virtual ~VehicleCameraMode() = default;

    // Once, when the controller takes the mode on.
    virtual void Initialize(Transform& /*self*/) {}
    // The mode becomes the current one.
    virtual void Activate(Transform& /*self*/, Transform& /*target*/, glm::vec3 /*targetOffset*/) {}
    // The controller was pointed at another truck.
    virtual void Reset(Transform& /*self*/, Transform& /*target*/, glm::vec3 /*targetOffset*/) {}
    // Every frame while current: tilt is the lean the tilt steering adds, in degrees of roll;
    // deltaTime the frame's scaled time.
    virtual void Step(Transform& self, Transform& target, glm::vec3 targetOffset, float tilt,
                      float deltaTime) = 0;
    // Another mode takes over.
    virtual void Deactivate(Transform& /*self*/, Transform& /*target*/,
                            glm::vec3 /*targetOffset*/) {}

    // Whether the camera is inside the cab while this mode is current.
    virtual bool interior() const { return false; }
};

}  // namespace lh
