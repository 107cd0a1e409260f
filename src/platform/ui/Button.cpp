#include "platform/ui/Button.h"

#include "platform/core/FieldReader.h"

namespace lh {

bool Button::Click() {
    if (!isActiveAndEnabled() || !interactable) return false;
    onClick.Invoke();
    return true;
}

void Button::Fields(FieldReader& fields) {
    fields("interactable", interactable)("onClick", onClick);
}

}  // namespace lh
