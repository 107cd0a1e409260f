/*
 * Finds scene objects and components by tag, path or type name, and calls registered operations by
 * name. Failed lookups come back as nullptr or false, so callers can chain them and test once.
 */
#include "vehicle/dashboard/GameLookups.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/vehicle/CarController.h"

namespace lh {

CarController* FindPlayerTruck(const World& world) {
    if (const GameObject* tagged = world.FindWithTag("Player")) {
        // A tagged object without a CarController does not end the search; the "Truck" root is
        // tried next.
        if (auto* car = tagged->GetComponent<CarController>()) return car;
    }
    const GameObject* trucks = world.Find("/Truck");
    return trucks ? trucks->GetComponentInChildren<CarController>() : nullptr;
}

GameObject* FindBelowRoot(const World& world, std::string_view root, std::string_view path) {
    std::string rootPath = "/";
    rootPath += root;
    const GameObject* parent = world.Find(rootPath);
    return parent ? parent->Find(path) : nullptr;
}

Component* FindComponentNamed(const GameObject* object, std::string_view typeName) {
    if (!object) return nullptr;
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component& component = object->GetComponentAt(i);
        // The name must match exactly, and the first match in component order wins.
        if (component.typeName() == typeName) return &component;
    }
    return nullptr;
}

bool CallOperation(const GameObject* object, std::string_view typeName, std::string_view method,
                   const MethodArgument& argument) {
    Component* component = FindComponentNamed(object, typeName);
    if (!component) return false;
    const ComponentType* type = component->engine().registry().Find(typeName);
    if (!type) return false;
    const auto found = type->methods.find(method);
    // The argument's variant alternative must be the one the operation was registered with;
    // otherwise the call is refused before the handler sees a value of the wrong type.
    if (found == type->methods.end() || found->second.argumentIndex != argument.index())
        return false;
    found->second.call(*component, argument);
    return true;
}

}  // namespace lh
