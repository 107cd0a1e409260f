/*
 * Feeds one SDL joystick's raw readings into the input's wheel, throttle and brake axes. Attach
 * claims the joystick, records where its pedals rest and sends its current readings through
 * OnAxis, the same path later events take. Readings from any other instance id are dropped. Remove
 * zeroes the axes and empties the slot, so another wheel can then be attached.
 */
#include "platform/input/SdlWheel.h"

#include <fmt/format.h>

#include "platform/input/AxisScaling.h"

namespace lh {

namespace {

constexpr int kWheel = 0;
constexpr int kThrottle = 1;
constexpr int kBrake = 2;

// What the pedal read before anyone pressed it; a device that cannot tell is read now.
int RestOf(SDL_Joystick* joystick, int axis) {
    Sint16 initial = 0;
    if (SDL_JoystickGetAxisInitialState(joystick, axis, &initial)) return initial;
    return SDL_JoystickGetAxis(joystick, axis);
}

}  // namespace

SdlWheel::~SdlWheel() {
    // After SDL_Quit the handle is gone with the subsystem.
    if (wheel_ && SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(wheel_->handle);
}

void SdlWheel::Attach(int deviceIndex) {
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (!joystick) {
        log_.Warning(
            fmt::format("Joystick {} could not be opened: {}", deviceIndex, SDL_GetError()));
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    const int axes = SDL_JoystickNumAxes(joystick);
    if (wheel_ || axes < 1) {
        // Already the wheel (SDL counted a second reference), a second wheel, or no axes.
        SDL_JoystickClose(joystick);
        return;
    }
    // The rest readings must be stored before the loop below, because OnAxis scales the pedals
    // against them. A device with two axes has a throttle but no brake, so its brake rest is 0.
    wheel_ = Device{id, joystick, axes, axes > kThrottle ? RestOf(joystick, kThrottle) : 0,
                    axes > kBrake ? RestOf(joystick, kBrake) : 0};
    log_.Info(fmt::format("Steering wheel connected: {}", SDL_JoystickName(joystick)));
    // Publishes the present position at once, without waiting for the player to move something.
    for (int axis = 0; axis < axes && axis <= kBrake; ++axis) {
        OnAxis(id, axis, SDL_JoystickGetAxis(joystick, axis));
    }
}

void SdlWheel::Remove(SDL_JoystickID id) {
    if (!wheel_ || wheel_->id != id) return;
    // No more events will come from this device, so a pedal held while unplugging would otherwise
    // keep its last value.
    input_.SetAxis(kWheelAxis, 0.0f);
    if (wheel_->axes > kThrottle) input_.SetAxis(kThrottleAxis, 0.0f);
    if (wheel_->axes > kBrake) input_.SetAxis(kBrakeAxis, 0.0f);
    SDL_JoystickClose(wheel_->handle);
    wheel_.reset();
}

void SdlWheel::OnAxis(SDL_JoystickID id, int axis, int raw) {
    if (!wheel_ || wheel_->id != id) return;
    switch (axis) {
        case kWheel:
            input_.SetAxis(kWheelAxis, WheelValue(raw));
            break;
        case kThrottle:
            input_.SetAxis(kThrottleAxis, PedalValue(raw, wheel_->throttleRest));
            break;
        case kBrake:
            input_.SetAxis(kBrakeAxis, PedalValue(raw, wheel_->brakeRest));
            break;
        default:
            break;
    }
}

}  // namespace lh
