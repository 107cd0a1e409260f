#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class CarController;
class ConfigurableJoint;
class Rigidbody;
class VehicleWheel;

// A trailer on its own braked wheels. Its ConfigurableJoint is the fifth wheel: positions
// locked, yaw free, pitch and roll limited, no collision with the truck. Hitched, its wheels
// brake with the truck they are bound to; standing alone, its parking brake holds it.
class Trailer : public Component {
  public:
    // How far the chase camera stays behind a rig with this trailer, metres.
    int minCameraDistance = 15;
    float pitchLimit = 10.0f;  // degrees either way at the fifth wheel
    float rollLimit = 5.0f;
    float rollInfluence = 0.4f;  // as in CarSettings

    bool connected() const { return connected_; }
    void SetConnected(bool connected) { connected_ = connected; }

    // The truck whose brakes the trailer follows; re-binds every wheel of the trailer.
    CarController* carController() const { return carController_.get(); }
    void SetCarController(CarController* controller);

    // Whether the fifth wheel holds the trailer to a truck right now.
    bool hitched() const;

    const std::vector<VehicleWheel*>& wheels() const { return wheels_; }
    void RefreshWheels();

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

  private:
    Ref<CarController> carController_;
    Ref<Rigidbody> body_;
    Ref<ConfigurableJoint> joint_;
    std::vector<VehicleWheel*> wheels_;
    std::uint32_t groundMask_ = 0;
    bool connected_ = false;
};

// Where the truck holds the fifth wheel's joint, in the truck's own space, when the two
// vehicles' coupling points meet. The points may be marked on the ground under the hitch, so the
// truck's point is raised by the height the joint's anchor stands above the trailer's point; a
// joint held at a ground mark would pull the trailer's nose down onto the road.
glm::vec3 HitchOnTruck(const glm::vec3& truckPoint, const glm::vec3& trailerPoint,
                       const glm::vec3& jointAnchor);

}  // namespace lh
