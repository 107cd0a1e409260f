#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace lh {

// A pressable button with its handler list. A click reaches the handlers only while the
// button is active, enabled and interactable, as a player's press would.
class Button : public Component {
  public:
    Event<> onClick;
    bool interactable = true;
    // Tints the renderer multiplies the button's Image colour by.
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);

    // Presses the button as a player would; false when the press was refused.
    bool Click();

    // A finger holds the button down and is still over it, so releasing it would click.
    bool isPressed() const;
    // White at rest, pressedColor while pressed, disabledColor while not interactable.
    Color tint() const;

    void Fields(FieldReader& fields) override;

  protected:
    void OnDisable() override { pressed_ = false; }

  private:
    friend class EventSystem;

    bool pressed_ = false;
};

}  // namespace lh
