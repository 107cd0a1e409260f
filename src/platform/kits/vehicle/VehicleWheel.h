#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/kits/vehicle/Tyre.h"

namespace lh {

class CarController;
class PhysicsWorld;
class Rigidbody;

// The body a wheel pushes in one physics step, shared by all of that body's wheels.
struct WheelBody {
    PhysicsWorld& world;
    Rigidbody& body;
    glm::vec3 centerOfMass;  // world
    std::uint32_t groundMask;
    float rollInfluence;  // as in CarSettings
    float dt;
};

// What the body a wheel carries asks of it in one physics step.
struct WheelCommand {
    float steerAngle = 0.0f;   // degrees about the wheel's up axis, right positive
    float drive = 0.0f;        // newtons along the wheel's heading
    float brakeLimit = 0.0f;   // newtons the brakes hold against
    float engineBrake = 0.0f;  // newtons of engine drag against motion
};

// One wheel of a truck, trailer or car: a ray-cast suspension and a tyre. Its object sits
// where the wheel's centre is with the spring fully compressed; the wheel hangs up to
// suspensionDistance below it, along the object's down axis, and stands on the static
// geometry of the ground layers only. The body it belongs to (the nearest Rigidbody above)
// steps it: a CarController its own wheels, a Trailer the trailer's.
class VehicleWheel : public Component {
  public:
    float radius = 0.52f;
    float suspensionDistance = 0.3f;   // metres of travel
    float spring = 250000.0f;          // newtons per metre of compression
    float damper = 20000.0f;           // newtons per metre a second of compression speed
    float friction = 0.9f;             // grip of tyre on road
    float rollingResistance = 0.006f;  // fraction of the load
    bool steer = false;
    bool drive = false;
    bool brake = true;
    bool handbrake = false;
    float brakeForce = 16000.0f;      // newtons at full brake pressure
    float handbrakeForce = 25000.0f;  // newtons with the parking brake on
    // The wheel's model, which it turns and places where the wheel is; may be empty.
    Ref<GameObject> model;

    // The truck whose brakes this wheel follows; a trailer's wheels are re-bound when the
    // truck changes.
    CarController* carController() const { return carController_.get(); }
    void SetCarController(CarController* controller) { carController_ = controller; }

    // The brakes' hold for the given service pressure and parking brake, both 0..1.
    float BrakeLimit(float pressure, float parking) const;

    // One physics step: casts for the ground and pushes the body with the spring, damper and
    // tyre.
    void Simulate(const WheelBody& on, const WheelCommand& command);

    bool isGrounded() const { return grounded_; }
    float compression() const { return compression_; }  // metres
    float load() const { return load_; }                // newtons
    bool isSliding() const { return sliding_; }
    float rpm() const { return rpm_; }
    float steerAngle() const { return steerAngle_; }
    glm::vec3 contactPoint() const { return contactPoint_; }

    void Fields(FieldReader& fields) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void LeaveGround();

    Ref<CarController> carController_;
    Tyre tyre_;
    bool grounded_ = false;
    bool sliding_ = false;
    float compression_ = 0.0f;
    float load_ = 0.0f;
    float rpm_ = 0.0f;
    float steerAngle_ = 0.0f;
    float spinDegrees_ = 0.0f;
    glm::vec3 contactPoint_{0.0f};
    glm::quat modelRest_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace lh
