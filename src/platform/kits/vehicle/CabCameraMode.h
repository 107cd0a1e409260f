#pragma once

#include <string>

#include "platform/kits/vehicle/VehicleCameraMode.h"

namespace lh {

// The driver's seat: the camera rides fixed to the cab, at the truck's child named by
// anchorPath, or at fallbackOffset in the truck's space when the truck has no such child.
class CabCameraMode : public VehicleCameraMode {
  public:
    std::string anchorPath = "CameraPos";
    glm::vec3 fallbackOffset{-0.5f, 2.6f, 1.6f};

    void Activate(Transform& self, Transform& target, glm::vec3 targetOffset) override;
    void Reset(Transform& self, Transform& target, glm::vec3 targetOffset) override;
    void Step(Transform& self, Transform& target, glm::vec3 targetOffset, float tilt,
              float deltaTime) override;
    bool interior() const override { return true; }
};

}  // namespace lh
