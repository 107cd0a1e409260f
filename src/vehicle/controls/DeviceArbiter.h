#pragma once

#include <array>
#include <cstdint>

namespace lh {

// The devices a player drives with. The mouse is a finger on the touch layout.
enum class InputDevice { Touch, Keyboard, Gamepad };

// Which devices are in use this frame: a finger or the mouse on a control, a driving key
// held, a pad's trigger, stick or button off its rest.
struct InputActivity {
    bool touch = false;
    bool keyboard = false;
    bool gamepad = false;
};

// Picks the device that drives: the one taken up most recently among those in use. When the
// player lets go of everything the last one keeps driving, so its pedals ramp down smoothly;
// when the driving device goes idle while another is still held, the held one takes over.
class DeviceArbiter {
  public:
    InputDevice Update(InputActivity activity);
    InputDevice driving() const { return driving_; }

  private:
    static constexpr std::size_t kDevices = 3;

    std::array<bool, kDevices> active_{};
    std::array<std::uint64_t, kDevices> takenUp_{};
    std::uint64_t frame_ = 0;
    InputDevice driving_ = InputDevice::Touch;
};

}  // namespace lh
