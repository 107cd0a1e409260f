/*
 * Turns one frame of keyboard, game pad and wheel state into a VehicleInputs. Map first moves
 * three stored values towards what the keys ask, then merges each with the analogue axes. The
 * stored values carry over from call to call and hold only the keys' part, so an axis reading
 * never feeds back into a ramp.
 */
#include "platform/kits/vehicle/DesktopInputMapper.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace lh {

namespace {

// Per second: how fast a key presses a pedal and lets it go, turns the wheel and centres it.
constexpr float kPedalPress = 3.0f;
constexpr float kPedalRelease = 5.0f;
constexpr float kSteerTurn = 2.5f;
constexpr float kSteerCentre = 4.0f;
// The middle of a stick's travel that does nothing.
constexpr float kStickDeadZone = 0.12f;

// The up rate applies when the target lies further from zero on the value's own side, or the value
// is at zero; letting go or reversing uses the down rate. Steering at 0.5 with target -1 and dt
// 0.1 moves by 4.0 * 0.1, to 0.1.
float Approach(float value, float target, float upRate, float downRate, float dt) {
    const bool away = std::abs(target) > std::abs(value) && (target * value >= 0);
    const float rate = (away ? upRate : downRate) * dt;
    return value + std::clamp(target - value, -rate, rate);
}

float Stick(float axis) {
    const float magnitude = std::abs(axis);
    if (magnitude < kStickDeadZone) return 0.0f;
    // Rescaled so the output grows from 0 at the dead zone's edge instead of jumping: 0.56 gives
    // 0.44 / 0.88 = 0.5.
    return std::copysign(std::min(1.0f, (magnitude - kStickDeadZone) / (1 - kStickDeadZone)), axis);
}

float Strongest(float a, float b) {
    return std::abs(a) >= std::abs(b) ? a : b;
}

}  // namespace

VehicleInputs DesktopInputMapper::Map(const Input& input, float realSeconds) {
    const float dt = std::max(realSeconds, 0.0f);
    const bool gas = input.GetKey("Up") || input.GetKey("W");
    const bool brake = input.GetKey("Down") || input.GetKey("S");
    // Opposite keys held together cancel to 0, which centres the wheel.
    const float steer = static_cast<float>(input.GetKey("Right") || input.GetKey("D")) -
                        static_cast<float>(input.GetKey("Left") || input.GetKey("A"));
    throttle_ = Approach(throttle_, gas ? 1.0f : 0.0f, kPedalPress, kPedalRelease, dt);
    brake_ = Approach(brake_, brake ? 1.0f : 0.0f, kPedalPress, kPedalRelease, dt);
    steering_ = Approach(steering_, steer, kSteerTurn, kSteerCentre, dt);

    VehicleInputs inputs;
    inputs.throttle =
        std::clamp(std::max({throttle_, input.GetAxis("righttrigger"), input.GetAxis("throttle")}),
                   0.0f, 1.0f);
    inputs.brake = std::clamp(
        std::max({brake_, input.GetAxis("lefttrigger"), input.GetAxis("brake")}), 0.0f, 1.0f);
    // Compared by size, not by value: a plain maximum would let a slight right beat a full left.
    inputs.steering = std::clamp(
        Strongest(Strongest(steering_, Stick(input.GetAxis("leftx"))), input.GetAxis("wheel")),
        -1.0f, 1.0f);
    inputs.handbrake = input.GetKey("Space") || input.GetButton("a") ? 1.0f : 0.0f;
    if (input.GetKeyDown("Left Shift") || input.GetButtonDown("rightshoulder")) {
        inputs.gearShift = 1;
    } else if (input.GetKeyDown("Left Ctrl") || input.GetButtonDown("leftshoulder")) {
        inputs.gearShift = -1;
    }
    return inputs;
}

}  // namespace lh
