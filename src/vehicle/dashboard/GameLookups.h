#pragma once

#include <string_view>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace lh {

class CarController;

// The player's truck: the vehicle tagged "Player", or else the first vehicle under the root
// "Truck". nullptr when there is none.
CarController* FindPlayerTruck(const World& world);

// The object at a path below a root of the scene, inactive objects included: "RescueMenu"
// under "UI" is found while the window is closed.
GameObject* FindBelowRoot(const World& world, std::string_view root, std::string_view path);

// The component of a registered type on an object, found by its type name ("Init").
Component* FindComponentNamed(const GameObject* object, std::string_view typeName);

// Calls an operation that the component's type registers for content (a button's handler),
// as a button would; false when the object has no such component or operation.
bool CallOperation(const GameObject* object, std::string_view typeName, std::string_view method,
                   const MethodArgument& argument = {});

}  // namespace lh
