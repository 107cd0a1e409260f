/*
 * Each frame, passes the mapped desktop controls to one truck, as long as the input, the
 * controller type and the truck itself allow it.
 */
#include "platform/kits/vehicle/DesktopVehicleInput.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/VehicleSettings.h"

namespace lh {

void DesktopVehicleInput::Update() {
    const Input* input = engine().Get<Input>();
    CarController* driven = car ? car.get() : GetComponent<CarController>();
    if (!input || !driven) return;
    if (VehicleSettingsOf(engine()).controllerType != ControllerType::Keyboard) return;
    if (!driven->canControl() || driven->aiDriven()) return;
    // The mapper runs only past the checks above, so its key ramps stand still while the truck is
    // not the player's.
    driven->SetInputs(
        mapper_.Map(*input, static_cast<float>(engine().clock().UnscaledDeltaTime())));
}

void DesktopVehicleInput::Fields(FieldReader& fields) {
    fields("car", car);
}

}  // namespace lh
