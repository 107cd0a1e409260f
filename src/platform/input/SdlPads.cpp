/*
 * Tracks every connected game controller but lets one at a time, the active pad, write to the
 * Input. OnAxis and OnButton store each reading in its Pad, pass it on if that pad is active, and
 * otherwise make the pad active when it is really used. Activate then withdraws the previous pad's
 * state and publishes the new one's, so nothing stays held by a pad that lost its turn. Rumble
 * goes to the active pad as well.
 */
#include "platform/input/SdlPads.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/input/AxisScaling.h"

namespace lh {

namespace {

const char* AxisName(int axis) {
    return SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
}

const char* ButtonName(int button) {
    return SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
}

bool IsTrigger(int axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

Uint16 MotorStrength(float strength) {
    // Rounds to the nearest step of the 16-bit range, so 0.5 becomes 32768; the clamp keeps the
    // cast from wrapping.
    return static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 65535.0f));
}

}  // namespace

SdlPads::~SdlPads() {
    // After SDL_Quit the handles are gone with the subsystem.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (const Pad& pad : pads_) {
        if (pad.handle) SDL_GameControllerClose(pad.handle);
    }
}

SdlPads::Pad* SdlPads::Find(SDL_JoystickID id) {
    const auto found = std::ranges::find(pads_, id, &Pad::id);
    return found == pads_.end() ? nullptr : &*found;
}

// An event can come from a pad that has not been attached; it joins without a handle, which Attach
// fills in later. The first pad to join becomes active without having to be used.
SdlPads::Pad& SdlPads::FindOrJoin(SDL_JoystickID id) {
    if (Pad* pad = Find(id)) return *pad;
    pads_.push_back(Pad{id, nullptr});
    if (!active_) active_ = id;
    return pads_.back();
}

std::optional<SDL_JoystickID> SdlPads::Attach(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        log_.Warning(
            fmt::format("Game controller {} could not be opened: {}", deviceIndex, SDL_GetError()));
        return std::nullopt;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    Pad& pad = FindOrJoin(id);
    if (pad.handle) {
        // Already open: SDL counted a second reference, which this gives back.
        SDL_GameControllerClose(handle);
    } else {
        pad.handle = handle;
        log_.Info(fmt::format("Game controller connected: {}", SDL_GameControllerName(handle)));
    }
    return id;
}

void SdlPads::Remove(SDL_JoystickID id) {
    Pad* pad = Find(id);
    if (!pad) return;
    const bool wasActive = active_ == id;
    // Has to happen while the pad is still listed, because its stored buttons tell which ones to
    // release.
    if (wasActive) Publish(*pad, true);
    if (pad->handle) SDL_GameControllerClose(pad->handle);
    std::erase_if(pads_, [id](const Pad& p) { return p.id == id; });
    if (!wasActive) return;
    active_.reset();
    // The next pad takes over with whatever it already holds, without waiting for a new event from
    // it.
    if (!pads_.empty()) Activate(pads_.front());
}

void SdlPads::OnAxis(SDL_JoystickID id, int axis, int raw) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
    const char* name = AxisName(axis);
    Pad& pad = FindOrJoin(id);
    const float value = IsTrigger(axis) ? TriggerValue(raw) : StickValue(raw);
    // Stored for inactive pads too, so that Activate can publish sticks and buttons that were
    // already held.
    pad.axes[static_cast<std::size_t>(axis)] = value;
    if (active_ == id) {
        input_.SetAxis(name, value);
    } else if (value != 0.0f) {
        // The value is past its dead zone here: a stick drifting at raw 3000, about 0.09, reads 0
        // and does not take over.
        Activate(pad);
    }
}

void SdlPads::OnButton(SDL_JoystickID id, int button, bool down) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
    const char* name = ButtonName(button);
    Pad& pad = FindOrJoin(id);
    pad.buttons[static_cast<std::size_t>(button)] = down;
    if (active_ == id) {
        input_.SetButton(name, down);
    } else if (down) {
        Activate(pad);
    }
}

// The old pad is withdrawn before the new one is published; the other way round would zero the new
// pad's axes and release buttons held on both.
void SdlPads::Activate(Pad& pad) {
    if (active_) {
        if (const Pad* previous = Find(*active_)) Publish(*previous, true);
    }
    active_ = pad.id;
    Publish(pad, false);
}

// Writes every axis, even at 0, but touches only the buttons this pad holds. With withdraw set,
// the pad's own record stays unchanged and only the Input sees the release.
void SdlPads::Publish(const Pad& pad, bool withdraw) {
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
        const float value = pad.axes[static_cast<std::size_t>(axis)];
        input_.SetAxis(AxisName(axis), withdraw ? 0.0f : value);
    }
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
        if (pad.buttons[static_cast<std::size_t>(button)]) {
            input_.SetButton(ButtonName(button), !withdraw);
        }
    }
}

void SdlPads::Rumble(float low, float high, double seconds) {
    const Pad* pad = active_ ? Find(*active_) : nullptr;
    if (!pad || !pad->handle) return;
    // Negative times become 0 and the longest is an hour, 3600000 ms, which fits the Uint32 cast.
    const double milliseconds = std::clamp(seconds, 0.0, 3600.0) * 1000.0;
    // A pad without motors says so; there is nothing the game would do differently.
    SDL_GameControllerRumble(pad->handle, MotorStrength(low), MotorStrength(high),
                             static_cast<Uint32>(milliseconds));
}

// Clears only the pads' own records, so the caller releases the Input itself, as OnFocusLost does
// with ReleaseAll. Without this, a later Activate would publish buttons let go while the window
// was away. The active pad stays the same.
void SdlPads::ForgetHeld() {
    for (Pad& pad : pads_) {
        pad.axes.fill(0.0f);
        pad.buttons.fill(false);
    }
}

}  // namespace lh
