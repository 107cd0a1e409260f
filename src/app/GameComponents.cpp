/*
 * Hands one registry to the registration function of each module in turn, so that scenes loaded
 * later can use their component types. CompanyStats is the one type registered here directly. main
 * makes this call after the project settings have loaded and before any backend or scene exists; a
 * scene loaded earlier would meet a registry without these types.
 */
#include "app/GameComponents.h"

#include "drive/DriveComponents.h"
#include "drive/navigation/NavigationComponents.h"
#include "jobs/JobsComponents.h"
#include "menus/MenusComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/kits/rain/RainComponents.h"
#include "platform/kits/sky/SkyComponents.h"
#include "platform/kits/spline/SplineComponents.h"
#include "platform/kits/traffic/TrafficComponents.h"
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
    RegisterTrafficComponents(registry);
    RegisterRainComponents(registry);
    // The string is the name the registry is given for the type, so renaming the class alone
    // leaves that name as it is.
    registry.Register<CompanyStats>("CompanyStats");
    RegisterMenusComponents(registry);
    RegisterDriveComponents(registry);
    RegisterNavigationComponents(registry);
    RegisterWorldComponents(registry);
    RegisterControlsComponents(registry);
    RegisterDashboardComponents(registry);
    RegisterJobsComponents(registry);
}

}  // namespace lh
