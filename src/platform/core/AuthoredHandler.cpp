/*
 * Turns a JSON description of an event handler into a callable, in one of three forms: load a
 * scene, switch an object on or off, or call a named method on a component. Names, types and
 * arguments are checked while building; a mistake is reported to the BuildContext with a pointer
 * to the faulty JSON, and nothing is returned. The callables keep copies and Refs, not the JSON or
 * raw pointers, because they run later, when the event fires.
 */
#include "platform/core/AuthoredHandler.h"

#include <fmt/format.h>

#include "platform/core/BuildContext.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

namespace lh {

namespace {

constexpr std::string_view kShapes =
    "expected a handler {\"target\": path, \"component\": type, \"method\": name}, "
    "{\"target\": path, \"setActive\": true or false} or {\"loadScene\": name}";

// Reads the JSON as the one kind that the variant index asks for. The result is empty when the
// JSON does not fit that kind or the index matches none of the four.
std::optional<MethodArgument> ReadArgument(const nlohmann::json& json, std::size_t wanted) {
    MethodArgument argument;
    bool ok = false;
    // Building an alternative to ask for its index keeps these comparisons right if the variant's
    // alternatives are reordered.
    if (wanted == MethodArgument(std::in_place_type<std::string>).index()) {
        std::string value;
        ok = ReadPlain(json, value);
        argument = value;
    } else if (wanted == MethodArgument(std::in_place_type<int>).index()) {
        int value = 0;
        ok = ReadPlain(json, value);
        argument = value;
    } else if (wanted == MethodArgument(std::in_place_type<float>).index()) {
        float value = 0;
        ok = ReadPlain(json, value);
        argument = value;
    } else if (wanted == MethodArgument(std::in_place_type<bool>).index()) {
        bool value = false;
        ok = ReadPlain(json, value);
        argument = value;
    }
    return ok ? std::optional(argument) : std::nullopt;
}

std::optional<AuthoredHandler> SceneLoadHandler(BuildContext& context,
                                                const nlohmann::json& handler,
                                                const std::string& pointer) {
    // The size check refuses stray keys: a loadScene handler that also names a target fails. The
    // caller has made sure the key exists, which operator[] on a const object requires.
    if (!handler["loadScene"].is_string() || handler.size() != 1) {
        context.Fail(pointer, kShapes);
        return std::nullopt;
    }
    return AuthoredHandler{
        [scene = handler["loadScene"].get<std::string>()](const MethodArgument&) {
            // The engine is looked up when the event fires, not when the handler is built. The
            // scene name is not checked until then either, so a bad one ends up in the log.
            Engine& engine = Engine::Current();
            if (Status loaded = engine.scenes().LoadScene(scene); !loaded) {
                engine.log().Error(loaded.message());
            }
        }};
}

std::optional<AuthoredHandler> ActivationHandler(BuildContext& context, GameObject& object,
                                                 const nlohmann::json& handler,
                                                 const std::string& pointer) {
    // The two keys are setActive and the target that the caller has already resolved, so any third
    // key is an error.
    if (!handler["setActive"].is_boolean() || handler.size() != 2) {
        context.Fail(pointer, kShapes);
        return std::nullopt;
    }
    return AuthoredHandler{[target = Ref<GameObject>(&object),
                            active = handler["setActive"].get<bool>()](const MethodArgument&) {
        // If the Ref no longer yields an object, the event does nothing.
        if (GameObject* found = target.get()) found->SetActive(active);
    }};
}

}  // namespace

std::optional<AuthoredHandler> BuildAuthoredHandler(BuildContext& context,
                                                    const nlohmann::json& handler,
                                                    const std::string& pointer,
                                                    std::optional<std::size_t> eventValue) {
    if (!handler.is_object()) {
        context.Fail(pointer, kShapes);
        return std::nullopt;
    }
    // This form has no target, so it must be picked out before the target is required.
    if (handler.contains("loadScene")) return SceneLoadHandler(context, handler, pointer);
    const auto target = handler.find("target");
    if (target == handler.end() || !target->is_string()) {
        context.Fail(pointer, kShapes);
        return std::nullopt;
    }
    // A reference into the handler's JSON, used for lookup and messages during this call and not
    // kept by the callable.
    const auto& path = target->get_ref<const std::string&>();
    GameObject* object = context.ResolvePath(path);
    if (!object) {
        context.Fail(pointer + "/target", fmt::format("no object '{}' in this file", path));
        return std::nullopt;
    }
    // Tested before component and method, so a handler that mixes the forms fails on its key
    // count.
    if (handler.contains("setActive")) return ActivationHandler(context, *object, handler, pointer);

    const auto typeName = handler.find("component");
    const auto methodName = handler.find("method");
    if (typeName == handler.end() || !typeName->is_string() || methodName == handler.end() ||
        !methodName->is_string()) {
        context.Fail(pointer, kShapes);
        return std::nullopt;
    }
    const ComponentType* type = context.registry().Find(typeName->get<std::string>());
    if (!type) {
        context.Fail(pointer + "/component",
                     fmt::format("unknown component type '{}'", typeName->get<std::string>()));
        return std::nullopt;
    }
    const auto method = type->methods.find(methodName->get<std::string>());
    if (method == type->methods.end()) {
        context.Fail(pointer + "/method", fmt::format("{} has no operation '{}'", type->name,
                                                      methodName->get<std::string>()));
        return std::nullopt;
    }
    // The first component whose type name matches wins, so with several of one type the later ones
    // cannot be reached from here.
    Component* component = nullptr;
    for (std::size_t i = 0; i < object->componentCount() && !component; ++i) {
        if (object->GetComponentAt(i).typeName() == type->name) {
            component = &object->GetComponentAt(i);
        }
    }
    if (!component) {
        context.Fail(pointer + "/target", fmt::format("'{}' has no {}", path, type->name));
        return std::nullopt;
    }

    const MethodBinding& binding = method->second;
    // The index of a default-built MethodArgument marks a method that takes nothing.
    const bool takesValue = binding.argumentIndex != MethodArgument().index();
    const auto given = handler.find("argument");
    MethodArgument argument;
    if (given != handler.end()) {
        // An argument for a method that takes none is an error too, not ignored.
        auto read = takesValue ? ReadArgument(*given, binding.argumentIndex) : std::nullopt;
        if (!read) {
            context.Fail(pointer + "/argument",
                         fmt::format("{}.{} takes {}", type->name, method->first,
                                     takesValue ? "another kind of argument" : "no argument"));
            return std::nullopt;
        }
        // With no argument written, the event's own value must be of the kind the method takes. An
        // empty eventValue equals no index, so an event without a value also fails here.
        argument = *read;
    } else if (takesValue && eventValue != binding.argumentIndex) {
        context.Fail(pointer,
                     fmt::format("{}.{} needs an \"argument\"", type->name, method->first));
        return std::nullopt;
    }

    // A written argument wins over the event's value, even when both would fit.
    const bool passEventValue = takesValue && given == handler.end();
    return AuthoredHandler{[target = Ref<Component>(component), call = binding.call, argument,
                            passEventValue](const MethodArgument& eventArgument) {
        if (Component* found = target.get()) {
            call(*found, passEventValue ? eventArgument : argument);
        }
    }};
}

}  // namespace lh
