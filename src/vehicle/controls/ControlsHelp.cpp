/*
 * Fills the three help columns from the binding table and shows or hides the sheet on F1 or
 * through Toggle. Start raises the sheet to its own canvas before it writes the texts, and
 * OnDestroy removes that canvas again.
 */
#include "vehicle/controls/ControlsHelp.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "vehicle/controls/DeviceControls.h"

namespace lh {

void ControlsHelp::Start() {
    RaiseSheet();
    std::string actionLines, keyLines, padLines;
    for (const Binding& binding : DrivingBindings()) {
        for (auto [lines, part] :
             {std::pair{&actionLines, binding.action}, std::pair{&keyLines, binding.keyboard},
              std::pair{&padLines, binding.gamepad}}) {
            // The break goes before each part but the first, so row n is the same binding in all
            // three columns; a binding without a pad control holds a dash, not an empty string, to
            // keep the rows level.
            if (!lines->empty()) *lines += '\n';
            *lines += part;
        }
    }
    if (actions) actions->text = actionLines;
    if (keys) keys->text = keyLines;
    if (pad) pad->text = padLines;
}

void ControlsHelp::RaiseSheet() {
    GameObject* sheet = panel.get();
    if (!sheet || overlay_) return;
    const Canvas* home = nullptr;
    for (GameObject* at = sheet->parent(); at && !home; at = at->parent())
        home = at->GetComponent<Canvas>();
    if (!home) return;
    GameObject& overlay = engine().world().CreateObject(sheet->name() + " Canvas", nullptr, true);
    overlay.SetLayer(sheet->layer());
    Canvas& canvas = overlay.AddComponent<Canvas>();
    canvas.referenceResolution = home->referenceResolution;
    canvas.matchWidthOrHeight = home->matchWidthOrHeight;
    // With 100 asked for, a home canvas at 10 gives 100 and one at 100 gives 101.
    canvas.sortingOrder = std::max(sortingOrder, home->sortingOrder + 1);
    // The sheet's parents span the screen as the new canvas does, so its anchors still hold.
    sheet->SetParent(&overlay, false);
    overlay_ = &overlay;
}

void ControlsHelp::OnDestroy() {
    // The canvas was created without a parent, so it does not go with this object.
    if (GameObject* overlay = overlay_.get()) engine().world().Destroy(*overlay);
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
    fields("sortingOrder", sortingOrder);
}

}  // namespace lh
