#include "platform/ui/Pressable.h"

#include "platform/core/FieldReader.h"

namespace lh {

void Pressable::Fields(FieldReader& fields) {
    fields("onPressed", onPressed)("onReleased", onReleased);
}

void Pressable::OnDisable() {
    // A hidden pedal must not stay pressed; the finger has to come down on it again.
    Hold(0, {}, {}, {});
}

void Pressable::Hold(int fingers, glm::vec2 pressPosition, glm::vec2 position, glm::vec2 delta) {
    const bool was = isPressed();
    fingers_ = fingers;
    pressPosition_ = fingers > 0 ? pressPosition : glm::vec2(0.0f);
    position_ = fingers > 0 ? position : glm::vec2(0.0f);
    delta_ = fingers > 0 ? delta : glm::vec2(0.0f);
    if (!was && isPressed()) onPressed.Invoke();
    if (was && !isPressed()) onReleased.Invoke();
}

}  // namespace lh
