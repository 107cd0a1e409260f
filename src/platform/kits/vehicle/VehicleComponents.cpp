/*
 * Ties each vehicle component class to the string that content refers to it by, and chains on the
 * methods that can be called by name. The strings are a contract with content: renaming a class or
 * method in C++ is harmless as long as its string stays.
 */
#include "platform/kits/vehicle/VehicleComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/DesktopVehicleInput.h"
#include "platform/kits/vehicle/SteeringWheel.h"
#include "platform/kits/vehicle/Trailer.h"
#include "platform/kits/vehicle/VehicleCamera.h"
#include "platform/kits/vehicle/VehicleWheel.h"

namespace lh {

void RegisterVehicleComponents(ComponentRegistry& registry) {
    registry.Register<CarController>("CarController")
        .Method("KillOrStartEngine", &CarController::KillOrStartEngine)
        .Method("ChangeGear", &CarController::ChangeGear)
        .Method("SetAutomaticGear", &CarController::SetAutomaticGear)
        .Method("SetSemiAutomaticGear", &CarController::SetSemiAutomaticGear)
        .Method("SetCruiseControl", &CarController::SetCruiseControl);
    registry.Register<VehicleWheel>("VehicleWheel");
    registry.Register<Trailer>("Trailer").Method("SetConnected", &Trailer::SetConnected);
    registry.Register<DesktopVehicleInput>("DesktopVehicleInput");
    // NextMode goes through SetMode, so both names clamp the mode and hand over between modes
    // alike.
    registry.Register<VehicleCamera>("VehicleCamera")
        .Method("NextMode", &VehicleCamera::NextMode)
        .Method("SetMode", &VehicleCamera::SetMode);
    registry.Register<SteeringWheel>("SteeringWheel");
}

}  // namespace lh
