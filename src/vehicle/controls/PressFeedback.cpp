#include "vehicle/controls/PressFeedback.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pressable.h"

namespace lh {

// Late, so that the finger's state and the driving code's word of this frame both count.
void PressFeedback::LateUpdate() {
    const Pressable* pressable = GetComponent<Pressable>();
    Show(heldElsewhere_ || (pressable && pressable->isPressed()));
    // Another device's word lasts one frame: code that stops driving cannot leave it held.
    heldElsewhere_ = false;
}

void PressFeedback::OnDisable() {
    Show(false);
    heldElsewhere_ = false;
}

void PressFeedback::Show(bool pressed) {
    if (pressed == shown_) return;
    shown_ = pressed;
    if (Image* image = GetComponent<Image>()) {
        if (pressed) restColor_ = image->color;
        image->color = pressed ? Color{restColor_.r * pressedTint.r, restColor_.g * pressedTint.g,
                                       restColor_.b * pressedTint.b, restColor_.a * pressedTint.a}
                               : restColor_;
    }
    if (pressed) restScale_ = transform().localScale();
    transform().SetLocalScale(pressed ? restScale_ * pressedScale : restScale_);
}

void PressFeedback::Fields(FieldReader& fields) {
    fields("pressedTint", pressedTint)("pressedScale", pressedScale);
}

}  // namespace lh
