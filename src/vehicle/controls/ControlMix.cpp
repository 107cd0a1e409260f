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
        mixed.inputs.throttle = cruise.throttle;
        mixed.cancelCruise = cruise.speedKmh < kCruiseMinimumKmh || mixed.held.gasPressed;
    }
    if (mixed.held.retarder) mixed.inputs.brake = kRetarderBrake;
    return mixed;
}

}  // namespace lh
