#pragma once

namespace lh {

struct CarSettings;

// What the driver and the wheels ask of the engine in one physics step.
struct PowertrainDemand {
    float throttle = 0.0f;  // 0..1, after the governor
    // Gearbox times final drive of the gear in use, or of the gear being changed to.
    float ratio = 0.0f;
    // Whether that gear is in: false while a gear change is under way.
    bool engaged = false;
    // Speed of the driven wheels' rims in the gear's direction, m/s (negative when the truck
    // rolls against it).
    float rimSpeed = 0.0f;
    float wheelRadius = 0.5f;
    bool running = false;
};

// Force of the engine at the driven wheels' contact, newtons, shared by those wheels.
struct PowertrainForces {
    float drive = 0.0f;        // along the gear's direction
    float engineBrake = 0.0f;  // against the motion, whatever its direction
};

// The engine and clutch between the throttle and the driven wheels. The clutch slips below
// the clutch speed so the truck pulls away smoothly, and closes above it; a closed throttle
// with the clutch closed brakes with the engine's drag.
class Powertrain {
  public:
    PowertrainForces Step(const CarSettings& settings, const PowertrainDemand& demand, float dt);

    float rpm() const { return rpm_; }
    // The engine speed the wheels turn in the current gear, whatever the clutch does.
    float shaftRpm() const { return shaftRpm_; }

  private:
    float rpm_ = 0.0f;
    float shaftRpm_ = 0.0f;
};

}  // namespace lh
