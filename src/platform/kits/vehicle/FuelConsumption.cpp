/*
 * Computes one consumption reading from speed, rpm and throttle, keeping nothing between calls.
 */
#include "platform/kits/vehicle/FuelConsumption.h"

#include <algorithm>

namespace lh {

float FuelConsumption(const FuelTuning& tuning, float speed, float rpm, float throttle) {
    const float effectiveSpeed = std::max(speed, 50.0f);
    const float speedFactor = effectiveSpeed / tuning.referenceSpeed;
    const float instant = speedFactor * speedFactor * rpm * throttle *
                          tuning.constantSpeedConsumption / (tuning.secondsPer100Km * 1897.0f);
    // The 1 km/h threshold also keeps the division away from zero.
    return speed > 1.0f ? instant / speed : 0.0f;
}

}  // namespace lh
