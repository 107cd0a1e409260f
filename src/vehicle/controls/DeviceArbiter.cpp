/*
 * Stamps each device with the frame in which it went from idle to active and lets the newest stamp
 * among the active ones drive.
 */
#include "vehicle/controls/DeviceArbiter.h"

namespace lh {

InputDevice DeviceArbiter::Update(InputActivity activity) {
    ++frame_;
    const std::array<bool, kDevices> now{activity.touch, activity.keyboard, activity.gamepad};
    for (std::size_t i = 0; i < kDevices; ++i) {
        if (now[i] && !active_[i]) takenUp_[i] = frame_;
        active_[i] = now[i];
    }
    std::size_t latest = kDevices;
    for (std::size_t i = 0; i < kDevices; ++i) {
        // On equal stamps the lower index stays: touch, keyboard, pad.
        if (active_[i] && (latest == kDevices || takenUp_[i] > takenUp_[latest])) latest = i;
    }
    if (latest != kDevices) driving_ = static_cast<InputDevice>(latest);
    return driving_;
}

}  // namespace lh
