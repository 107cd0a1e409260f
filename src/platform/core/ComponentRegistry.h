/*
 * Ties the type names used in content to C++ component classes and to the operations content may
 * call on them. Register stores an entry and returns a builder, whose Method overloads wrap member
 * functions of different signatures into one common callable. Each binding records the kind of
 * argument it needs, so a caller can compare that with the value it holds before making the call.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>

#include "platform/core/Component.h"

namespace lh {

// The argument an authored handler passes to the operation it calls.
using MethodArgument = std::variant<std::monostate, std::string, int, float, bool>;

// An operation of a component type that content can call by name (a button's handler).
struct MethodBinding {
    // Which MethodArgument alternative the operation takes; monostate for none.
    std::size_t argumentIndex = 0;
    // The component must really be of the type this was registered for, since the cast inside is
    // unchecked. If the operation takes a value, the argument must hold the alternative at
    // argumentIndex, or std::get throws std::bad_variant_access.
    std::function<void(Component&, const MethodArgument&)> call;
};

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, MethodBinding, std::less<>> methods;
};

template <class T>
class ComponentTypeBuilder;

// Component types by the names content files use.
class ComponentRegistry {
  public:
    template <class T>
    ComponentTypeBuilder<T> Register(std::string name);

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    std::unique_ptr<Component> Create(const ComponentType& type) const;
    // Records which registered type a component built in code is, if it is one.
    void Identify(Component& component) const;

  private:
    ComponentType& Add(ComponentType type);

    // Owns the entries. byType_ and the components only point at them, so an entry has to outlive
    // both uses.
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};

template <class T>
class ComponentTypeBuilder {
  public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    ComponentTypeBuilder& Method(std::string name, void (T::*operation)()) {
        // Index 0 is monostate, and the wrapper ignores whatever argument it is passed.
        type_.methods[std::move(name)] = {0, [operation](Component& c, const MethodArgument&) {
                                              (static_cast<T&>(c).*operation)();
                                          }};
        return *this;
    }
    ComponentTypeBuilder& Method(std::string name, void (T::*operation)(const std::string&)) {
        return Bind<std::string>(std::move(name), operation);
    }
    ComponentTypeBuilder& Method(std::string name, void (T::*operation)(std::string)) {
        return Bind<std::string>(std::move(name), operation);
    }
    ComponentTypeBuilder& Method(std::string name, void (T::*operation)(int)) {
        return Bind<int>(std::move(name), operation);
    }
    ComponentTypeBuilder& Method(std::string name, void (T::*operation)(float)) {
        return Bind<float>(std::move(name), operation);
    }
    ComponentTypeBuilder& Method(std::string name, void (T::*operation)(bool)) {
        return Bind<bool>(std::move(name), operation);
    }

  private:
    template <class Arg, class Operation>
    ComponentTypeBuilder& Bind(std::string name, Operation operation) {
        // A temporary variant yields the index, so it follows the order of the alternatives in
        // MethodArgument: int gives 2 and float gives 3. Binding a name again replaces the earlier
        // operation.
        type_.methods[std::move(name)] = {
            MethodArgument(std::in_place_type<Arg>).index(),
            [operation](Component& c, const MethodArgument& argument) {
                (static_cast<T&>(c).*operation)(std::get<Arg>(argument));
            }};
        return *this;
    }

    ComponentType& type_;
};

template <class T>
ComponentTypeBuilder<T> ComponentRegistry::Register(std::string name) {
    // T must derive from Component and have a default constructor, because the factory passes no
    // arguments.
    return ComponentTypeBuilder<T>(Add(ComponentType{
        std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); }, {}}));
}

}  // namespace lh
