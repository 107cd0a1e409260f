#include "vehicle/controls/ControlsHelp.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "vehicle/controls/DeviceControls.h"

namespace lh {

void ControlsHelp::Start() {
    std::string actionLines, keyLines, padLines;
    for (const Binding& binding : DrivingBindings()) {
        for (auto [lines, part] :
             {std::pair{&actionLines, binding.action}, std::pair{&keyLines, binding.keyboard},
              std::pair{&padLines, binding.gamepad}}) {
            if (!lines->empty()) *lines += '\n';
            *lines += part;
        }
    }
    if (actions) actions->text = actionLines;
    if (keys) keys->text = keyLines;
    if (pad) pad->text = padLines;
}

void ControlsHelp::Update() {
    const Input* input = engine().Get<Input>();
    if (input && input->GetKeyDown("F1")) Toggle();
}

void ControlsHelp::Toggle() {
    if (GameObject* shown = panel.get()) shown->SetActive(!shown->activeSelf());
}

void ControlsHelp::Fields(FieldReader& fields) {
    fields("panel", panel)("actions", actions)("keys", keys)("pad", pad);
}

}  // namespace lh
