#pragma once

#include <SDL.h>

#include <optional>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace lh {

// A steering wheel, which SDL presents as a plain joystick rather than a game controller: its
// first axis is the axis "wheel" and the next two are the pedals "throttle" and "brake". The
// first such joystick is the wheel; others are left alone.
class SdlWheel {
  public:
    static constexpr const char* kWheelAxis = "wheel";
    static constexpr const char* kThrottleAxis = "throttle";
    static constexpr const char* kBrakeAxis = "brake";

    SdlWheel(Input& input, const Log& log) : input_(input), log_(log) {}
    ~SdlWheel();
    SdlWheel(const SdlWheel&) = delete;
    SdlWheel& operator=(const SdlWheel&) = delete;

    // SDL_JOYDEVICEADDED of a joystick that is not a game controller.
    void Attach(int deviceIndex);
    // SDL_JOYDEVICEREMOVED, or the joystick turned out to be a game controller after all.
    void Remove(SDL_JoystickID id);
    void OnAxis(SDL_JoystickID id, int axis, int raw);

    bool connected() const { return wheel_.has_value(); }

  private:
    struct Device {
        SDL_JoystickID id;
        SDL_Joystick* handle;
        int axes;
        int throttleRest;
        int brakeRest;
    };

    Input& input_;
    const Log& log_;
    std::optional<Device> wheel_;
};

}  // namespace lh
