/*
 * Ties the traffic component classes to the string names they are registered under, and exposes a
 * few methods by name: Refresh on the car, SetDensity and SetQuality on the spawner. The strings
 * are separate from the class names, so renaming a class here does not rename what content refers
 * to.
 */
#include "platform/kits/traffic/TrafficComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/kits/traffic/TrafficBrain.h"
#include "platform/kits/traffic/TrafficCar.h"
#include "platform/kits/traffic/TrafficLight.h"
#include "platform/kits/traffic/TrafficNavigation.h"
#include "platform/kits/traffic/TrafficNetwork.h"
#include "platform/kits/traffic/TrafficSpawner.h"

namespace lh {

void RegisterTrafficComponents(ComponentRegistry& registry) {
    registry.Register<TrafficCar>("TrafficCar").Method("Refresh", &TrafficCar::Refresh);
    registry.Register<TrafficBrain>("TrafficBrain");
    registry.Register<TrafficNavigation>("TrafficNavigation");
    registry.Register<TrafficNetwork>("TrafficNetwork");
    registry.Register<TrafficLight>("TrafficLight");
    registry.Register<TrafficSpawner>("TrafficSpawner")
        .Method("SetDensity", &TrafficSpawner::SetDensity)
        .Method("SetQuality", &TrafficSpawner::SetQuality);
}

}  // namespace lh
