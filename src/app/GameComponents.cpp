#include "app/GameComponents.h"

#include "drive/DriveComponents.h"
#include "menus/MenusComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/kits/sky/SkyComponents.h"
#include "platform/kits/traffic/TrafficComponents.h"
#include "platform/kits/spline/SplineComponents.h"
#include "platform/kits/vehicle/VehicleComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "profile/CompanyStats.h"
#include "vehicle/controls/ControlsComponents.h"
#include "vehicle/dashboard/DashboardComponents.h"
#include "world/WorldComponents.h"

namespace lh {

void RegisterGameComponents(ComponentRegistry& registry) {
    RegisterUiComponents(registry);
    RegisterAudioComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterSkyComponents(registry);
    RegisterSplineComponents(registry);
    RegisterVehicleComponents(registry);
    registry.Register<CompanyStats>("CompanyStats");
    RegisterMenusComponents(registry);
    RegisterTrafficComponents(registry);
    RegisterWorldComponents(registry);
    RegisterDriveComponents(registry);
    RegisterDashboardComponents(registry);
    RegisterControlsComponents(registry);
}

}  // namespace lh
