/*
 * Turns raw key and pad state into one DeviceControls per device, and tells whether each device is
 * in use. Each function copies its own device's state into an empty Input and hands that to the
 * mapper it is given, so the other device cannot leak into the result. The retarder and horn
 * bypass the mapper and are read straight from the real input.
 */
#include "vehicle/controls/DeviceControls.h"

#include <array>
#include <cmath>

#include "platform/input/Input.h"

namespace lh {

namespace {

constexpr std::array<std::string_view, 9> kDrivingKeys{"Up", "W",     "Down", "S",    "Left",
                                                       "A",  "Right", "D",    "Space"};
constexpr std::array<std::string_view, 2> kShiftKeys{"Left Shift", "Left Ctrl"};
constexpr std::array<std::string_view, 6> kPadAxes{"righttrigger", "lefttrigger", "leftx",
                                                   "wheel",        "throttle",    "brake"};
constexpr std::array<std::string_view, 2> kShiftButtons{"rightshoulder", "leftshoulder"};

// Off its rest by more than a resting stick or pedal drifts.
constexpr float kAxisInUse = 0.2f;

// Text for the help alone: a change here does not change what a key does. The size is fixed, so a
// new row needs a higher count.
constexpr std::array<Binding, 22> kBindings{{
    {"Throttle", "Up / W", "Right trigger"},
    {"Brake", "Down / S", "Left trigger"},
    {"Steer", "Left, Right / A, D", "Left stick"},
    {"Parking brake", "Space", "A"},
    {"Retarder", "R", "B"},
    {"Horn", "H", "X"},
    {"Gear up / down", "Left Shift / Left Ctrl", "RB / LB"},
    {"Drive / reverse", "G", "-"},
    {"Tilt (tilt steering)", "Q / E", "Left stick"},
    {"Start / stop engine", "Enter", "Back"},
    {"Headlights", "L", "D-pad up"},
    {"Left indicator", "Z", "D-pad left"},
    {"Right indicator", "X", "D-pad right"},
    {"Hazard lights", "K", "Left stick press"},
    {"Cruise control", "C", "D-pad down"},
    {"Wipers", "F", "-"},
    {"Change camera", "V", "Y"},
    {"Couple trailer", "T", "Right stick press"},
    {"Orbit camera: look round", "Drag with the mouse", "-"},
    {"Orbit camera: zoom", "Mouse wheel", "-"},
    {"Touch controls", "Click them with the mouse", "-"},
    {"This help", "F1", "-"},
}};

}  // namespace

std::span<const Binding> DrivingBindings() {
    return kBindings;
}

DeviceControls KeyboardControls(const Input& input, DesktopInputMapper& mapper, float realSeconds) {
    Input keys;
    for (std::string_view key : kDrivingKeys) {
        if (input.GetKey(key)) keys.SetKey(key, true);
    }
    for (std::string_view key : kShiftKeys) {
        // A gear key is copied in the frame it goes down, so holding it asks for one shift, not
        // one per frame.
        if (input.GetKeyDown(key)) keys.SetKey(key, true);
    }
    DeviceControls controls;
    controls.inputs = mapper.Map(keys, realSeconds);
    controls.gasPressed = input.GetKey("Up") || input.GetKey("W");
    controls.brakePressed = input.GetKey("Down") || input.GetKey("S");
    controls.retarder = input.GetKey(kRetarderKey);
    controls.horn = input.GetKey(kHornKey);
    return controls;
}

DeviceControls GamepadControls(const Input& input, DesktopInputMapper& mapper, float realSeconds) {
    Input pad;
    for (std::string_view axis : kPadAxes) {
        pad.SetAxis(axis, input.GetAxis(axis));
    }
    if (input.GetButton("a")) pad.SetButton("a", true);
    for (std::string_view button : kShiftButtons) {
        if (input.GetButtonDown(button)) pad.SetButton(button, true);
    }
    DeviceControls controls;
    controls.inputs = mapper.Map(pad, realSeconds);
    // The pedal counts as pressed while the mapper gives any throttle, whereas the keyboard's flag
    // follows the key itself.
    controls.gasPressed = controls.inputs.throttle > 0.0f;
    controls.brakePressed = controls.inputs.brake > 0.0f;
    controls.retarder = input.GetButton(kRetarderButton);
    controls.horn = input.GetButton(kHornButton);
    return controls;
}

bool KeyboardInUse(const Input& input) {
    for (std::string_view key : kDrivingKeys) {
        if (input.GetKey(key)) return true;
    }
    for (std::string_view key : kShiftKeys) {
        // Unlike the shift itself, use is judged by the key being held, so the keyboard stays
        // active until it is let go.
        if (input.GetKey(key)) return true;
    }
    return input.GetKey(kRetarderKey) || input.GetKey(kHornKey);
}

bool GamepadInUse(const Input& input) {
    for (std::string_view axis : kPadAxes) {
        // The size counts, not the sign, as a stick goes negative one way: -0.3 is in use, 0.15 is
        // not.
        if (std::abs(input.GetAxis(axis)) > kAxisInUse) return true;
    }
    for (std::string_view button : kShiftButtons) {
        if (input.GetButton(button)) return true;
    }
    return input.GetButton("a") || input.GetButton(kRetarderButton) || input.GetButton(kHornButton);
}

}  // namespace lh
