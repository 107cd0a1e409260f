#include "vehicle/controls/CabShortcuts.h"

#include <array>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "vehicle/controls/RegisteredCall.h"

namespace lh {

namespace {

struct Shortcut {
    std::string_view key;
    std::string_view padButton;  // "" for none
    std::string_view cabButton;  // the name the cab controls' OnClick takes
};

constexpr std::array<Shortcut, 10> kShortcuts{{
    {"L", "dpup", "Headlight"},
    {"Z", "dpleft", "LeftIndicator"},
    {"X", "dpright", "RightIndicator"},
    {"K", "leftstick", "HazardLights"},
    {"C", "dpdown", "CC"},
    {"F", "", "Wiper"},
    {"V", "y", "Camera"},
    {"G", "", "Gear"},
    {"Return", "back", "StartStop"},
    {"Keypad Enter", "", "StartStop"},
}};

bool Went(const Input& input, std::string_view key, std::string_view padButton) {
    return input.GetKeyDown(key) || (!padButton.empty() && input.GetButtonDown(padButton));
}

// Presses a shown button as a finger would; false when it is hidden or missing.
bool PressShown(GameObject* object) {
    Button* button =
        object && object->activeInHierarchy() ? object->GetComponent<Button>() : nullptr;
    if (!button) return false;
    button->Click();
    return true;
}

}  // namespace

void CabShortcuts::Update() {
    const Input* input = engine().Get<Input>();
    if (!input || engine().clock().TimeScale() == 0) return;
    Component* cab = nullptr;
    for (const Shortcut& shortcut : kShortcuts) {
        if (!Went(*input, shortcut.key, shortcut.padButton)) continue;
        // While the intro waits for the engine, the start key is its start button.
        if (shortcut.cabButton == "StartStop" &&
            PressShown(engine().world().Find("UI/StartEngine")))
            continue;
        if (!cab) cab = FindRegistered(engine().world().Find("UI/DashBoard"), "DashboardButtons");
        CallRegistered(cab, "OnClick", std::string(shortcut.cabButton));
    }
    // Coupling is offered only inside a trailer's zone: the key presses the button if shown.
    if (Went(*input, "T", "rightstick")) PressShown(gameObject().Find("ConnectTrailer"));
}

}  // namespace lh
