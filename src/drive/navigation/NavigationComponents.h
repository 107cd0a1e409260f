#pragma once

namespace lh {

class ComponentRegistry;

// The route navigation's components under the names content uses: "NavigationPath" (a road
// segment's route table), "RouteNavigator" (the current job's route, beside the driving
// scene's controller) and "NavigationCamera".
void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace lh
