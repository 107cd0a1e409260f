#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace lh {

// A pressable button with its handler list. A click reaches the handlers only while the
// button is active, enabled and interactable, as a player's press would.
class Button : public Component {
  public:
    Event<> onClick;
    bool interactable = true;

    // Presses the button as a player would; false when the press was refused.
    bool Click();

    void Fields(FieldReader& fields) override;
};

}  // namespace lh
