/*
 * Picks the driving device's controls, then lays cruise control and the retarder over a copy of
 * the inputs, leaving held as the device gave it. It changes no state: cancelCruise only tells the
 * caller to end cruise control.
 */
#include "vehicle/controls/ControlMix.h"

namespace lh {

MixedControls MixControls(InputDevice driving, const DeviceControls& touch,
                          const DeviceControls& keyboard, const DeviceControls& gamepad,
                          const CruiseState& cruise) {
    MixedControls mixed;
    switch (driving) {
        case InputDevice::Touch:
            mixed.held = touch;
            break;
        case InputDevice::Keyboard:
            mixed.held = keyboard;
            break;
        case InputDevice::Gamepad:
            mixed.held = gamepad;
            break;
    }
    mixed.inputs = mixed.held.inputs;
    if (cruise.on) {
        // Replaces the pedal's value, even in the frame that cancels cruise. At exactly 40 km/h
        // cruise stays on; at 39.9 it is cancelled.
        mixed.inputs.throttle = cruise.throttle;
        // Braking always ends it, whatever the lamps: the held throttle must never push
        // against the brakes.
        mixed.cancelCruise = cruise.speedKmh < kCruiseMinimumKmh || mixed.held.gasPressed ||
                             mixed.held.brakePressed || mixed.held.retarder;
    }
    if (mixed.held.retarder) mixed.inputs.brake = kRetarderBrake;
    return mixed;
}

}  // namespace lh
