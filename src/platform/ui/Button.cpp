/*
 * Refuses a click before any handler runs, and tests interactable before the press, so a button
 * that is not interactable never shows pressedColor.
 */
#include "platform/ui/Button.h"

#include "platform/core/FieldReader.h"

namespace lh {

bool Button::Click() {
    if (!isActiveAndEnabled() || !interactable) return false;
    onClick.Invoke();
    return true;
}

bool Button::isPressed() const {
    // interactable can be cleared without touching pressed_, so it is tested again here.
    return pressed_ && interactable && isActiveAndEnabled();
}

Color Button::tint() const {
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : Color{};
}

void Button::Fields(FieldReader& fields) {
    fields("interactable", interactable)("onClick", onClick);
    fields("pressedColor", pressedColor)("disabledColor", disabledColor);
}

}  // namespace lh
