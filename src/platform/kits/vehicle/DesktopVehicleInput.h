#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/kits/vehicle/DesktopInputMapper.h"

namespace lh {

class CarController;

// Drives a truck from the keyboard and game pads (DesktopInputMapper) while the kit's
// controller type is Keyboard and the truck takes the player's controls. Without a car given,
// it drives the CarController on its own object.
class DesktopVehicleInput : public Component {
  public:
    Ref<CarController> car;

    void Fields(FieldReader& fields) override;

  protected:
    void Update() override;

  private:
    DesktopInputMapper mapper_;
};

}  // namespace lh
