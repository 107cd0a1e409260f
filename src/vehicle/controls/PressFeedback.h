#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace lh {

// Shows that an on-screen control is held down: its image darkens and it sinks a little, as a
// pedal under a foot would. It is held while a finger holds the object's Pressable, or while
// the driving code says the action is on from another device (a key or a pad trigger working
// the pedal), so the player sees which pedal the truck is getting whatever they drive with.
class PressFeedback : public Component {
  public:
    // Multiplies the image's colour while held (alpha included).
    Color pressedTint = Color{0.62f, 0.62f, 0.62f, 1.0f};
    float pressedScale = 0.94f;

    // Held by another device this frame; the driving code says so every frame, before the
    // frame's LateUpdate.
    void SetHeldElsewhere(bool held) { heldElsewhere_ = held; }
    bool shownPressed() const { return shown_; }

    void Fields(FieldReader& fields) override;

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void Show(bool pressed);

    Color restColor_;
    glm::vec3 restScale_{1.0f};
    bool heldElsewhere_ = false;
    bool shown_ = false;
};

}  // namespace lh
