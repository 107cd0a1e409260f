#pragma once

#include "platform/kits/vehicle/VehicleInputs.h"

namespace lh {

class Input;

// Desktop driving controls. Keys: Up or W gas, Down or S brake, Left/Right or A/D steering,
// Space the parking brake, Left Shift and Left Ctrl shift up and down. A game pad: right
// trigger gas, left trigger brake, left stick steering, A the parking brake, right and left
// shoulder shift up and down. A wheel's "wheel", "throttle" and "brake" axes count too. Keys
// press the pedals and turn the wheel progressively, as feet and hands would; analogue
// controls pass straight through, and whichever asks for more wins.
class DesktopInputMapper {
  public:
    // The controls for this frame; realSeconds is the frame's unscaled length.
    VehicleInputs Map(const Input& input, float realSeconds);

  private:
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    float steering_ = 0.0f;
};

}  // namespace lh
