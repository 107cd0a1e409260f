/*
 * Moves the stored pressure exponentially towards the clamped pedal, with a time constant chosen
 * by whether it must rise or fall.
 */
#include "platform/kits/vehicle/AirBrake.h"

#include <algorithm>
#include <cmath>

namespace lh {

float AirBrake::Step(float pedal, float applyTime, float releaseTime, float dt) {
    const float target = std::clamp(pedal, 0.0f, 1.0f);
    const float time = target > pressure_ ? applyTime : releaseTime;
    // With an applyTime of 0.25 s, a full pedal brings the pressure from 0 to about 0.63 after
    // 0.25 s.
    pressure_ += (target - pressure_) * (1.0f - std::exp(-dt / std::max(time, 1e-4f)));
    return pressure_;
}

}  // namespace lh
