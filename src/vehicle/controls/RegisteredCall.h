#pragma once

#include <string_view>

#include "platform/core/ComponentRegistry.h"

namespace lh {

class GameObject;

// The first component of a registered type on the object, or nullptr.
Component* FindRegistered(const GameObject* object, std::string_view typeName);

// Calls an operation that a component type registered for content on that component, as a
// button's authored handler would. False when the component has no such operation or it takes
// another kind of argument.
bool CallRegistered(Component* component, std::string_view method,
                    const MethodArgument& argument = {});

}  // namespace lh
