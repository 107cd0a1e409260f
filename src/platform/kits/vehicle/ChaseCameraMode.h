#pragma once

#include "platform/kits/vehicle/VehicleCameraMode.h"

namespace lh {

// Behind the truck: the camera trails at a distance and height along the truck's heading and
// catches up smoothly, so a swerve or a bump shows as motion instead of a jolt.
class ChaseCameraMode : public VehicleCameraMode {
  public:
    float distance = 12.0f;        // metres behind the look point
    float height = 4.0f;           // metres above it
    float extraDistance = 0.0f;    // added behind a long rig
    float positionDamping = 4.0f;  // how fast it closes on its place, per second
    float headingDamping = 3.0f;   // how fast it swings round with the truck, per second

    void Activate(Transform& self, Transform& target, glm::vec3 targetOffset) override;
    void Reset(Transform& self, Transform& target, glm::vec3 targetOffset) override;
    void Step(Transform& self, Transform& target, glm::vec3 targetOffset, float tilt,
              float deltaTime) override;

  private:
    glm::vec3 Wanted(glm::vec3 lookPoint) const;

    float heading_ = 0.0f;  // radians about up; 0 faces +z
};

}  // namespace lh
