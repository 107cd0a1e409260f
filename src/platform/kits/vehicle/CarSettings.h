#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/base/Result.h"
#include "platform/kits/vehicle/FuelConsumption.h"

namespace lh {

class FieldReader;

// How one truck model drives; each truck template tunes it in its CarController's fields.
// The defaults are a 400 kW tractor with a seven-speed automated gearbox.
struct CarSettings {
    // Engine. Torque in newton metres over rpm.
    float idleRpm = 600.0f;
    float maxRpm = 2300.0f;
    // Below this engine speed the clutch slips, so the truck pulls away at any throttle.
    float clutchRpm = 1000.0f;
    std::vector<glm::vec2> torqueCurve{{600.0f, 1400.0f},  {1000.0f, 2600.0f}, {1300.0f, 2600.0f},
                                       {1600.0f, 2370.0f}, {1900.0f, 2000.0f}, {2100.0f, 1750.0f},
                                       {2300.0f, 1200.0f}};
    // Drag of the closed throttle at maxRpm, in newton metres at the crankshaft.
    float engineBrakeTorque = 350.0f;
    float drivetrainEfficiency = 0.94f;
    // How quickly the engine speed follows the wheels and the throttle, in seconds.
    float rpmResponse = 0.12f;

    // Gearbox: forward ratios from first gear up, then reverse and the axle's final drive.
    std::vector<float> gearRatios{9.5f, 6.4f, 4.4f, 3.0f, 2.1f, 1.45f, 1.0f};
    float reverseRatio = 9.0f;
    float finalDrive = 3.0f;
    // The visible interval of a gear change, in seconds: no drive while it lasts.
    float gearShiftingTime = 0.35f;
    // The automatic gearbox shifts up between these engine speeds (light to full throttle)
    // and down below downshiftRpm, never so far that the next gear would shift straight back.
    float lightUpshiftRpm = 1350.0f;
    float upshiftRpm = 2050.0f;
    float downshiftRpm = 850.0f;

    // km/h; the governor eases the throttle off as the truck reaches them.
    float maxSpeed = 120.0f;
    float reverseMaxSpeed = 18.0f;

    // Degrees at the front wheels: full lock at a standstill narrows towards the high-speed
    // angle by highSpeedSteerAt (km/h); steerSpeed is how fast the wheels turn, degrees a second.
    float maxSteerAngle = 35.0f;
    float highSpeedSteerAngle = 7.0f;
    float highSpeedSteerAt = 100.0f;
    float steerSpeed = 90.0f;

    // Air brakes build pressure and bleed it off over these times, in seconds.
    float brakeApplyTime = 0.25f;
    float brakeReleaseTime = 0.35f;

    // Aerodynamic drag coefficient times frontal area, square metres.
    float dragArea = 5.0f;
    // 1 puts the tyres' side forces at the road, as in life; less raises them towards the
    // centre of mass so that a game-paced rig does not roll over in brisk curves.
    float rollInfluence = 0.4f;

    FuelTuning fuel;
    bool engineRunningAtStart = false;
    bool automaticGear = true;

    int gearCount() const { return static_cast<int>(gearRatios.size()); }

    // Lists every setting under its own name for the truck's authored fields.
    void Fields(FieldReader& fields);
    // The first setting that cannot drive a truck, by name.
    Status Validate() const;
};

}  // namespace lh
