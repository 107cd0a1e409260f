#pragma once

#include "platform/core/Component.h"

namespace lh {

// Keyboard and game-pad shortcuts for the cab's buttons (lights, indicators, cruise control,
// camera, engine, coupling): each presses the button as a finger would. Lives on
// "UI/Controls"; nothing happens while the game is paused.
class CabShortcuts : public Component {
  protected:
    void Update() override;
};

}  // namespace lh
