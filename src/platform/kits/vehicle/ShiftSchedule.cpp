/*
 * Advises a gear change by predicting the engine speed in the neighbouring gear. Advise keeps no
 * state; it reads the settings through a reference, so they must outlive the schedule, and a
 * change to them counts from the next call.
 */
#include "platform/kits/vehicle/ShiftSchedule.h"

#include <algorithm>

#include "platform/kits/vehicle/CarSettings.h"

namespace lh {

namespace {

// Room left between where a shift lands and the speed that would undo it.
constexpr float kShiftMargin = 100.0f;

}  // namespace

int ShiftSchedule::Advise(int gear, float shaftRpm, float throttle) const {
    const auto& ratios = settings_.gearRatios;
    const int count = settings_.gearCount();
    if (gear < 0 || gear >= count) return 0;
    const float t = std::clamp(throttle, 0.0f, 1.0f);
    const float upshift =
        settings_.lightUpshiftRpm + (settings_.upshiftRpm - settings_.lightUpshiftRpm) * t;
    const auto g = static_cast<std::size_t>(gear);
    if (gear + 1 < count && shaftRpm > upshift) {
        // Engine speed scales with the ratio: 2000 rpm going from ratio 4 to 3 lands at 1500.
        const float after = shaftRpm * ratios[g + 1] / ratios[g];
        if (after > settings_.downshiftRpm + kShiftMargin) return 1;
    }
    if (gear > 0 && shaftRpm < settings_.downshiftRpm) {
        const float after = shaftRpm * ratios[g - 1] / ratios[g];
        if (after < upshift - kShiftMargin) return -1;
    }
    return 0;
}

}  // namespace lh
