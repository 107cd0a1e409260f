#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace lh {

// An area that is held rather than clicked: a pedal, a steering button, the horn, the orbit
// area of the chase camera. It stays pressed while a finger that went down on it is held,
// wherever that finger moves, and several can be held at once by different fingers.
class Pressable : public Component {
  public:
    Event<> onPressed;   // the first finger went down on it
    Event<> onReleased;  // the last finger holding it lifted

    bool isPressed() const { return fingers_ > 0; }
    int fingerCount() const { return fingers_; }
    // The finger that has held it longest, in screen pixels from the bottom left: where it
    // went down, where it is and how far it moved this frame. Zero while not pressed.
    glm::vec2 pressPosition() const { return pressPosition_; }
    glm::vec2 position() const { return position_; }
    glm::vec2 delta() const { return delta_; }

    void Fields(FieldReader& fields) override;

  protected:
    void OnDisable() override;

  private:
    friend class EventSystem;

    // The event system's view of the fingers on it this frame; fingers 0 releases it.
    void Hold(int fingers, glm::vec2 pressPosition, glm::vec2 position, glm::vec2 delta);

    int fingers_ = 0;
    glm::vec2 pressPosition_{0.0f};
    glm::vec2 position_{0.0f};
    glm::vec2 delta_{0.0f};
};

}  // namespace lh
