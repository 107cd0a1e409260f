/*
 * Binds the navigation component classes to their content names, and a method of RouteNavigator
 * and of MapLabels to theirs.
 */
#include "drive/navigation/NavigationComponents.h"

#include "drive/navigation/MapLabels.h"
#include "drive/navigation/NavigationCamera.h"
#include "drive/navigation/NavigationPath.h"
#include "drive/navigation/RouteNavigator.h"
#include "platform/core/ComponentRegistry.h"

namespace lh {

void RegisterNavigationComponents(ComponentRegistry& registry) {
    // NavigationNetwork compares a component's "type" with this same string, so both must change
    // together.
    registry.Register<NavigationPath>("NavigationPath");
    registry.Register<RouteNavigator>("RouteNavigator")
        .Method("EndRoute", &RouteNavigator::EndRoute);
    registry.Register<NavigationCamera>("NavigationCamera");
    registry.Register<MapLabels>("MapLabels").Method("Rebind", &MapLabels::Rebind);
}

}  // namespace lh
