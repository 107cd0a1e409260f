/*
 * Keeps a list of enabled toggles in joining order and settles which of them is on. Toggles call
 * Join and Leave as they come and go, and Set consults MaySwitchOff and TurnOthersOff. The rule
 * that one must be on is enforced from Start onwards, so toggles can join before that without the
 * first being switched on early.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/core/FieldReader.h"
#include "platform/ui/Toggle.h"

namespace lh {

Toggle* ToggleGroup::activeToggle() const {
    for (const Ref<Toggle>& toggle : toggles_) {
        if (toggle && toggle->isOn()) return toggle.get();
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allowed = allowSwitchOff;
    // Lifted for the duration of the loop, as MaySwitchOff would otherwise refuse the last toggle.
    allowSwitchOff = true;
    // Iterates over a copy because listeners run inside the loop and may make toggles join or
    // leave, which changes toggles_.
    for (const Ref<Toggle>& toggle : std::vector(toggles_)) {
        if (toggle) toggle->SetIsOn(false);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::Fields(FieldReader& fields) {
    fields("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::Start() {
    started_ = true;
    EnsureOneOn();
}

void ToggleGroup::Join(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    // The toggle that was on first keeps its place; a second one yields to it.
    if (toggle.isOn() && AnyTogglesOn()) {
        // Checked before the newcomer enters the list, so AnyTogglesOn speaks only of the others.
        toggle.isOn_ = false;
        toggle.ShowGraphic();
        toggle.onValueChanged.Invoke(false);
    }
    toggles_.push_back(&toggle);
    if (started_) EnsureOneOn();
}

// The toggle keeps its own state, and no other is switched on in its place. Expired references are
// dropped along the way.
void ToggleGroup::Leave(Toggle& toggle) {
    std::erase_if(toggles_, [&toggle](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(const Toggle& on) {
    for (const Ref<Toggle>& toggle : std::vector(toggles_)) {
        if (toggle && toggle.get() != &on && toggle->isOn()) {
            toggle->isOn_ = false;
            toggle->ShowGraphic();
            toggle->onValueChanged.Invoke(false);
        }
    }
}

bool ToggleGroup::MaySwitchOff(const Toggle& toggle) const {
    if (allowSwitchOff) return true;
    // With only A on, A may not go off; if B is on as well, it may.
    return std::any_of(toggles_.begin(), toggles_.end(), [&toggle](const Ref<Toggle>& t) {
        return t && t.get() != &toggle && t->isOn();
    });
}

void ToggleGroup::EnsureOneOn() {
    if (allowSwitchOff || AnyTogglesOn()) return;
    for (const Ref<Toggle>& toggle : toggles_) {
        if (toggle) {
            toggle->SetIsOn(true);
            return;
        }
    }
}

}  // namespace lh
