#pragma once

#include "platform/kits/vehicle/VehicleInputs.h"
#include "vehicle/controls/DeviceArbiter.h"

namespace lh {

// What one device asks of the truck this frame: pedal and steering values and the buttons
// that are held.
struct DeviceControls {
    VehicleInputs inputs;
    bool gasPressed = false;
    bool brakePressed = false;
    bool retarder = false;
    bool horn = false;
};

// The truck's state the mix depends on.
struct CruiseState {
    bool on = false;
    float throttle = 0.0f;  // the cruise throttle the cab's cruise control keeps
    float speedKmh = 0.0f;
};

struct MixedControls {
    VehicleInputs inputs;       // what the truck is given
    DeviceControls held;        // the driving device's buttons, for lamps and sounds
    bool cancelCruise = false;  // gas, brake or retarder, or too slow: cruise control ends
};

// Below this speed cruise control lets go.
inline constexpr float kCruiseMinimumKmh = 40.0f;
// The retarder's hold on the service brakes.
inline constexpr float kRetarderBrake = 0.1f;

// The controls of the driving device, with cruise control and the retarder applied.
MixedControls MixControls(InputDevice driving, const DeviceControls& touch,
                          const DeviceControls& keyboard, const DeviceControls& gamepad,
                          const CruiseState& cruise);

}  // namespace lh
