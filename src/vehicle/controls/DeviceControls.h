#pragma once

#include <span>
#include <string_view>

#include "platform/kits/vehicle/DesktopInputMapper.h"
#include "vehicle/controls/ControlMix.h"

namespace lh {

class Input;

// One line of the controls help: what a key or pad control does.
struct Binding {
    std::string_view action;
    std::string_view keyboard;
    std::string_view gamepad;
};

// Every desktop binding of the driving scene, in the order the help lists them.
std::span<const Binding> DrivingBindings();

// The keys that press the retarder and the horn; the pad's buttons for them.
inline constexpr std::string_view kRetarderKey = "R";
inline constexpr std::string_view kHornKey = "H";
inline constexpr std::string_view kRetarderButton = "b";
inline constexpr std::string_view kHornButton = "x";

// What the keyboard alone asks for, and what the game pads (and a wheel) alone ask for; each
// device keeps its own mapper so that its pedals ramp on their own.
DeviceControls KeyboardControls(const Input& input, DesktopInputMapper& mapper, float realSeconds);
DeviceControls GamepadControls(const Input& input, DesktopInputMapper& mapper, float realSeconds);

// Whether the player is using the device at this moment.
bool KeyboardInUse(const Input& input);
bool GamepadInUse(const Input& input);

}  // namespace lh
