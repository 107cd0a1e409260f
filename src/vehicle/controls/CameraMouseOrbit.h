#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/kits/vehicle/VehicleCameraMode.h"

namespace lh {

class Pressable;

// The vehicle camera's orbit mode: behind the truck, swung round it by dragging on the orbit
// area, zoomed by pinching (or the scroll wheel), and pulled back with a coupled trailer so
// the whole rig stays in view. It sits on the main camera next to the VehicleCamera.
class CameraMouseOrbit : public Component, public VehicleCameraMode {
  public:
    // How much closer one notch of the mouse wheel turned away from the player brings the
    // camera.
    static constexpr float kWheelMetres = 1.5f;

    float distance = 10.0f;
    float minVerticalAngle = -20.0f;
    float maxVerticalAngle = 80.0f;
    float horizontalSpeed = 5.0f, verticalSpeed = 2.5f;
    float orbitDamping = 4.0f;
    float minDistance = 5.0f, maxDistance = 50.0f;
    float distanceSpeed = 10.0f;
    float distanceDamping = 4.0f;
    float m_orbitX = 0.0f, m_orbitY = 15.0f;
    float m_orbitDistance = 10.0f;
    // Pause mode clears it: the view stays still.
    bool orbit = true;
    float wantedYawRotationAngle = 0.0f;
    float orjYlimit = -20.0f;
    float x = 0.0f, y = 15.0f;
    glm::quat CurrentRotation{1, 0, 0, 0};
    // Drags and pinches count only while a finger (or the mouse) holds this area.
    Ref<Pressable> orbitArea;
    float _horizontalSpeed = 5.0f, _verticalSpeed = 2.5f;
    float trailerMinDistance = 15.0f;
    bool isTrailerAttached = true;
    float _distance = 0.0f;
    Ref<GameObject> trailer;

    // Re-reads the coupled trailer.
    void SetTrailer();

    // The extra distance behind a rig, from the angle between the view and the trailer's
    // heading in degrees: 0.8 x the trailer distance seen along it, nothing from 51.4 degrees
    // to the side.
    static float TrailerDistance(float viewMinusTrailerDegrees, float trailerMinDistance);

    void Initialize(Transform& self) override;
    void Step(Transform& self, Transform& target, glm::vec3 targetOffset, float tilt,
              float deltaTime) override;

    void Fields(FieldReader& fields) override;

  private:
    void Gestures();
};

}  // namespace lh
