/*
 * Stores component types under both their content name and their C++ type, and stamps components
 * with the entry they belong to.
 */
#include "platform/core/ComponentRegistry.h"

namespace lh {

ComponentType& ComponentRegistry::Add(ComponentType type) {
    auto owned = std::make_unique<ComponentType>(std::move(type));
    ComponentType& added = *owned;
    // This pointer outlives the move below, which hands over the heap object without relocating
    // it.
    byType_[added.type] = &added;
    byName_[added.name] = std::move(owned);
    return added;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : found->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(const ComponentType& type) const {
    auto component = type.create();
    component->type_ = &type;
    return component;
}

void ComponentRegistry::Identify(Component& component) const {
    // typeid sees the object's dynamic type, so an unregistered subclass of a registered type
    // finds nothing.
    if (!component.type_) component.type_ = Find(std::type_index(typeid(component)));
}

}  // namespace lh
