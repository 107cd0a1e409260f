/*
 * Reaches components by their registered type name and runs their operations through the engine's
 * registry, so a caller needs neither the class nor its header.
 */
#include "vehicle/controls/RegisteredCall.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace lh {

Component* FindRegistered(const GameObject* object, std::string_view typeName) {
    if (!object) return nullptr;
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component& component = object->GetComponentAt(i);
        if (component.typeName() == typeName) return &component;
    }
    return nullptr;
}

bool CallRegistered(Component* component, std::string_view method, const MethodArgument& argument) {
    if (!component) return false;
    const ComponentType* type = component->engine().registry().Find(component->typeName());
    if (!type) return false;
    const auto found = type->methods.find(method);
    // Kinds are compared by index with no conversion, so a mismatch returns false before the
    // operation has run.
    if (found == type->methods.end() || found->second.argumentIndex != argument.index())
        return false;
    found->second.call(*component, argument);
    return true;
}

}  // namespace lh
