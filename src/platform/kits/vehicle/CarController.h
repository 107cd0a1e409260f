#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/kits/vehicle/AirBrake.h"
#include "platform/kits/vehicle/CarSettings.h"
#include "platform/kits/vehicle/Powertrain.h"
#include "platform/kits/vehicle/VehicleInputs.h"

namespace lh {

class Rigidbody;
class VehicleWheel;

// Drives a truck (or any car) on ray-cast wheels: engine, clutch and gearbox, air brakes,
// steering and the readings the cab shows. It sits on the object with the vehicle's
// Rigidbody; its wheels are the VehicleWheels below that body. A child "COM", when present,
// is the body's centre of mass.
//
// Gearing: the automatic gearbox changes forward gears by itself; semi-automatic gearing
// leaves the choice of direction (drive or reverse) to the driver, while without it the
// brake pedal at a standstill selects reverse and then acts as the reverse pedal. With the
// automatic gearbox off, the driver changes every gear. A gear change takes the settings'
// gearShiftingTime with no drive.
class CarController : public Component {
  public:
    // On every start of the engine; onEngineStartSound only for the starts that play the
    // starter (a rewarded start is silent).
    Event<> onEngineStarted;
    Event<> onEngineStartSound;
    Event<> onEngineStopped;

    const CarSettings& settings() const { return settings_; }
    // Takes new settings unless they cannot drive a truck.
    Status SetSettings(CarSettings settings);

    // --- readings --------------------------------------------------------------------------
    float speed() const;  // km/h over the ground
    float engineRpm() const { return powertrain_.rpm(); }
    int currentGear() const { return gear_; }  // 0 = first; 0 in reverse too
    bool changingGear() const { return changingGear_; }
    int direction() const { return direction_; }  // 1 forward, -1 reverse
    bool engineRunning() const { return engineRunning_; }
    float maxSpeed() const { return settings_.maxSpeed; }
    int gearCount() const { return settings_.gearCount(); }
    // Fuel burnt this frame, as the gauges read it (FuelConsumption).
    float fuelConsumption() const { return fuelConsumption_; }
    // 0..1 air pressure in the service brakes, which a coupled trailer's brakes follow.
    float brakePressure() const { return airBrake_.pressure(); }
    // Degrees the steered wheels are turned, right positive.
    float steerAngle() const { return steerAngle_; }

    // --- the driver's controls -------------------------------------------------------------
    float throttleInput() const { return throttle_; }
    float brakeInput() const { return brake_; }
    float steerInput() const { return steering_; }
    float handbrakeInput() const { return handbrake_; }
    void SetThrottle(float value);
    void SetBrake(float value);
    void SetSteering(float value);
    void SetHandbrake(float value);
    // All controls at once; a gear shift in it is honoured with the automatic gearbox off.
    void SetInputs(const VehicleInputs& inputs);

    // Stops a running engine, or starts a stopped one; a rewarded start plays no starter.
    void KillOrStartEngine(bool rewarded);
    // (Re)starts the gear change towards a forward gear index, or reverse for -1.
    void ChangeGear(int target);

    bool automaticGear() const { return automaticGear_; }
    void SetAutomaticGear(bool on) { automaticGear_ = on; }
    bool semiAutomaticGear() const { return semiAutomaticGear_; }
    void SetSemiAutomaticGear(bool on) { semiAutomaticGear_ = on; }

    // --- flags the game keeps on the truck -------------------------------------------------
    bool lowBeamHeadlightsOn() const { return lowBeam_; }
    void SetLowBeamHeadlights(bool on) { lowBeam_ = on; }
    bool highBeamHeadlightsOn() const { return highBeam_; }
    void SetHighBeamHeadlights(bool on) { highBeam_ = on; }
    bool cruiseControl() const { return cruiseControl_; }
    void SetCruiseControl(bool on) { cruiseControl_ = on; }
    // The camera sits in the cab.
    bool interiorView() const { return interiorView_; }
    void SetInteriorView(bool on) { interiorView_ = on; }
    // Without control the pedals and wheel are ignored and the parking brake is on.
    bool canControl() const { return canControl_; }
    void SetCanControl(bool on) { canControl_ = on; }
    bool aiDriven() const { return aiDriven_; }
    void SetAiDriven(bool on) { aiDriven_ = on; }
    // Where the steering comes from on a device: tilt or the on-screen wheel.
    bool useAccelerometer() const { return useAccelerometer_; }
    void SetUseAccelerometer(bool on) { useAccelerometer_ = on; }
    bool useSteeringWheel() const { return useSteeringWheel_; }
    void SetUseSteeringWheel(bool on) { useSteeringWheel_ = on; }

    // The wheels this controller steps, found again after wheels were added or removed.
    const std::vector<VehicleWheel*>& wheels() const { return wheels_; }
    void RefreshWheels();

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

  private:
    Sequence GearChange(int target);
    void EngageGear(int target);
    void ChooseDirection(float throttle, float brake, float forwardSpeed);
    float SteerLimit(float kmh) const;

    CarSettings settings_;
    Powertrain powertrain_;
    AirBrake airBrake_;
    std::vector<VehicleWheel*> wheels_;
    Ref<Rigidbody> body_;
    std::uint32_t groundMask_ = 0;

    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    float steering_ = 0.0f;
    float handbrake_ = 0.0f;
    float steerAngle_ = 0.0f;
    float fuelConsumption_ = 0.0f;
    int gear_ = 0;
    int direction_ = 1;
    int pendingGear_ = 0;
    SequenceId gearChange_ = 0;
    bool changingGear_ = false;
    bool engineRunning_ = false;
    bool automaticGear_ = true;
    bool semiAutomaticGear_ = false;
    bool lowBeam_ = false;
    bool highBeam_ = false;
    bool cruiseControl_ = false;
    bool interiorView_ = false;
    bool canControl_ = true;
    bool aiDriven_ = false;
    bool useAccelerometer_ = false;
    bool useSteeringWheel_ = false;
};

}  // namespace lh
