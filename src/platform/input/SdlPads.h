#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace lh {

// The connected game controllers. All of them write the same axis and button names, so only
// the active pad does: the one the player last touched. Picking up another pad hands it the
// controls (and the rumble) and releases what the previous one held.
class SdlPads {
  public:
    SdlPads(Input& input, const Log& log) : input_(input), log_(log) {}
    ~SdlPads();
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    // SDL_CONTROLLERDEVICEADDED: opens the pad at deviceIndex; its joystick instance id, or
    // none (logged) if it could not be opened.
    std::optional<SDL_JoystickID> Attach(int deviceIndex);
    // SDL_CONTROLLERDEVICEREMOVED.
    void Remove(SDL_JoystickID id);
    // Raw SDL readings. A pad not seen before joins, without a device handle, so that events
    // are honoured whoever opened the controller.
    void OnAxis(SDL_JoystickID id, int axis, int raw);
    void OnButton(SDL_JoystickID id, int button, bool down);

    void Rumble(float low, float high, double seconds);
    // The input was released behind the pads' back (focus loss): forget what they held.
    void ForgetHeld();
    bool connected() const { return !pads_.empty(); }

  private:
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* handle;  // null for a pad known only from its events
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    };

    Pad* Find(SDL_JoystickID id);
    Pad& FindOrJoin(SDL_JoystickID id);
    void Activate(Pad& pad);
    // Writes the pad's state to the input, or its released state when withdrawing it.
    void Publish(const Pad& pad, bool withdraw);

    Input& input_;
    const Log& log_;
    std::vector<Pad> pads_;  // in the order they connected
    std::optional<SDL_JoystickID> active_;
};

}  // namespace lh
