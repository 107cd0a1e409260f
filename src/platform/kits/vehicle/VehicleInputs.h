#pragma once

namespace lh {

// What a driver does with the controls in one frame, whichever device it came from: the
// desktop keys and pads fill it, and so do the touch schemes and the traffic's drivers.
struct VehicleInputs {
    float throttle = 0.0f;   // 0..1
    float brake = 0.0f;      // 0..1
    float steering = 0.0f;   // -1 (full left) .. 1 (full right)
    float handbrake = 0.0f;  // 0..1
    // One manual gear change asked for this frame: +1 up, -1 down (from first into reverse).
    int gearShift = 0;
};

}  // namespace lh
