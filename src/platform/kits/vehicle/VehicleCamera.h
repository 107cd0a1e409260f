#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/kits/vehicle/CabCameraMode.h"
#include "platform/kits/vehicle/ChaseCameraMode.h"

namespace lh {

class CarController;
class Trailer;

// The main camera's controller: it moves its own object after everything else moved, in one
// of its modes: 0 in the cab (the truck's interior-view flag is set while it lasts), 1 the
// chase camera, 2 the orbit mode that a VehicleCameraMode component on the same object
// supplies (without one there are two modes). It finds the truck tagged "Player" when no
// target was given.
class VehicleCamera : public Component {
  public:
    static constexpr int kCabMode = 0;
    static constexpr int kChaseMode = 1;
    static constexpr int kOrbitMode = 2;

    // The point the modes look at, in the truck's space.
    glm::vec3 targetOffset{0.0f, 2.0f, 0.0f};
    // Degrees of roll the tilt steering leans the view by.
    float tiltOffset = 0.0f;
    CabCameraMode cab;
    ChaseCameraMode chase;

    CarController* target() const { return target_.get(); }
    // Points the camera at another truck and puts the current mode straight on it.
    void ResetTarget(CarController* car);
    // A coupled trailer the chase camera stays behind; nullptr for none.
    void SetTrailer(Trailer* trailer);

    int mode() const { return mode_; }
    int modeCount() const { return orbit() ? 3 : 2; }
    void SetMode(int mode);
    void NextMode() { SetMode((mode_ + 1) % modeCount()); }

    void Fields(FieldReader& fields) override;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    VehicleCameraMode* Current();
    VehicleCameraMode* orbit() const;
    void FindTarget();
    void ShowInterior();

    Ref<CarController> target_;
    Ref<Trailer> trailer_;
    Ref<Component> orbit_;
    int mode_ = kChaseMode;
    bool started_ = false;
};

}  // namespace lh
