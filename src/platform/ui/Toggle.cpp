/*
 * Holds an on/off state, mirrors it in a graphic and clears it with an optional group. State
 * changes asked of the toggle run through Set, while the group writes isOn_ directly when it turns
 * toggles off. The group has a say only while joined_ is set, that is, while the toggle is
 * enabled.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ToggleGroup.h"

namespace lh {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

bool Toggle::Click() {
    if (!isActiveAndEnabled() || !interactable) return false;
    const bool was = isOn_;
    SetIsOn(!isOn_);
    // Compared afterwards because the group may refuse, and because a listener may have flipped
    // the state back.
    return isOn_ != was;
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == group_.get()) return;
    if (ToggleGroup* old = joinedGroup()) old->Leave(*this);
    joined_ = false;
    group_ = group;
    if (group && isActiveAndEnabled()) {
        // Set before Join, since Join may switch this toggle on through SetIsOn, and Set finds the
        // group only when joined_ is true.
        joined_ = true;
        group->Join(*this);
    }
}

void Toggle::Fields(FieldReader& fields) {
    fields("isOn", isOn_)("interactable", interactable)("onValueChanged", onValueChanged);
    fields("graphic", graphic)("group", group_);
}

void Toggle::OnEnable() {
    ShowGraphic();
    if (ToggleGroup* group = group_.get()) {
        joined_ = true;
        group->Join(*this);
    }
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = joinedGroup()) group->Leave(*this);
    joined_ = false;
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = joinedGroup();
    if (!on && group && !group->MaySwitchOff(*this)) return;
    // Changed before the others go off, so the group already has a toggle on when their listeners
    // run.
    isOn_ = on;
    ShowGraphic();
    // The others go off first, so that this toggle's listeners see the group settled.
    if (on && group) group->TurnOthersOff(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() const {
    if (GameObject* shown = graphic.get()) shown->SetActive(isOn_);
}

ToggleGroup* Toggle::joinedGroup() const {
    return joined_ ? group_.get() : nullptr;
}

}  // namespace lh
