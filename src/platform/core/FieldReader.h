/*
 * Turns the JSON fields of a component or record into typed C++ members and reports content errors
 * with the path where they occur. A type's Fields method calls the reader once per member; the
 * reader looks the key up, and overload resolution on the member's type picks the Read that
 * converts it. Plain values, vectors and nested records are filled at once. References and event
 * handlers are queued on the shared BuildContext, because the objects they name may not be built
 * yet. RejectUnclaimed belongs after the last field has been read, since it compares the object's
 * keys with those claimed so far.
 */
#pragma once

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/AuthoredHandler.h"
#include "platform/core/BuildContext.h"
#include "platform/core/Color.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace lh {

using Json = nlohmann::json;

// Plain values as content writes them; each ReadPlain returns false when the JSON has another
// shape, and kExpected says which shape was wanted.
bool ReadPlain(const Json& json, bool& out);
bool ReadPlain(const Json& json, int& out);
bool ReadPlain(const Json& json, float& out);
bool ReadPlain(const Json& json, double& out);
bool ReadPlain(const Json& json, std::string& out);
bool ReadPlain(const Json& json, glm::vec2& out);
bool ReadPlain(const Json& json, glm::vec3& out);
bool ReadPlain(const Json& json, glm::vec4& out);
bool ReadPlain(const Json& json, glm::quat& out);
bool ReadPlain(const Json& json, Color& out);

template <class T>
inline constexpr std::string_view kExpected = "a value";
template <>
inline constexpr std::string_view kExpected<bool> = "true or false";
template <>
inline constexpr std::string_view kExpected<int> = "a whole number";
template <>
inline constexpr std::string_view kExpected<float> = "a number";
template <>
inline constexpr std::string_view kExpected<double> = "a number";
template <>
inline constexpr std::string_view kExpected<std::string> = "a string";
template <>
inline constexpr std::string_view kExpected<glm::vec2> = "an array of 2 numbers";
template <>
inline constexpr std::string_view kExpected<glm::vec3> = "an array of 3 numbers";
template <>
inline constexpr std::string_view kExpected<glm::vec4> = "an array of 4 numbers";
template <>
inline constexpr std::string_view kExpected<glm::quat> =
    "an array of 3 Euler angles in degrees, or of 4 quaternion numbers x, y, z, w";
template <>
inline constexpr std::string_view kExpected<Color> =
    "a colour: \"#RRGGBB\", \"#RRGGBBAA\" or an array of 3 or 4 numbers 0..1";

std::string DescribeJson(const Json& json);

// Declared ahead because the AuthoredRecord concept names it before the class is defined.
class FieldReader;

// A plain record inside a component's fields (a catalogue entry, a table row): a struct with
// `void Fields(FieldReader&)`, written in content as a JSON object of its fields.
template <class T>
concept AuthoredRecord = requires(T& record, FieldReader& fields) {
    record.Fields(fields);
}
&&!std::is_base_of_v<Component, T>;

// Reads a component's authored fields from its JSON object. Each field a component lists is
// optional; a field of the wrong shape, or a key that no field claims, is a content error.
class FieldReader {
  public:
    // The JSON object and the context are held by reference, so both must outlive the reader; only
    // the pointer text is owned.
    FieldReader(const Json& object, std::string pointer, BuildContext& context)
        : object_(object), pointer_(std::move(pointer)), context_(context) {}

    // When Take yields null the member keeps the value it had, which is how defaults work.
    // Returning the reader lets calls be chained, as in fields("a", a)("b", b).
    template <class T>
    FieldReader& operator()(std::string_view name, T& field) {
        if (const Json* value = Take(name)) Read(*value, Pointer(name), field);
        return *this;
    }

    template <class E>
    FieldReader& Enum(std::string_view name, E& field,
                      std::initializer_list<std::pair<std::string_view, E>> choices);

    // Reports every key that no field claimed, apart from the ones the builder reads.
    void RejectUnclaimed(std::initializer_list<std::string_view> builderKeys);

  private:
    const Json* Take(std::string_view name);
    // Extends the path by one step: inside "/components/0" the field "speed" is reported as
    // "/components/0/speed".
    std::string Pointer(std::string_view name) const {
        return fmt::format("{}/{}", pointer_, name);
    }

    // Fallback for plain types. The vector, Ref and Event overloads are more specialised and the
    // record overload is more constrained, so they win for their types.
    template <class T>
    void Read(const Json& json, const std::string& pointer, T& field) {
        if (!ReadPlain(json, field)) Mismatch(pointer, kExpected<T>, json);
    }
    template <class T>
    void Read(const Json& json, const std::string& pointer, std::vector<T>& field);
    template <AuthoredRecord T>
    void Read(const Json& json, const std::string& pointer, T& field);
    // A GameObject is not one of its own components, so this non-template overload takes
    // precedence over the Ref<T> one, which looks for its target with GetComponent.
    void Read(const Json& json, const std::string& pointer, Ref<GameObject>& field);
    template <class T>
    void Read(const Json& json, const std::string& pointer, Ref<T>& field);
    template <class... Args>
    void Read(const Json& json, const std::string& pointer, Event<Args...>& field);

    void Mismatch(const std::string& pointer, std::string_view expected, const Json& got);

    const Json& object_;
    std::string pointer_;
    BuildContext& context_;
    // The transparent comparator allows lookups by string_view without building a string.
    std::set<std::string, std::less<>> claimed_;
};

// Compares the JSON string with the choices in order, case-sensitively, and stores the enumerator
// of the first match. The list of names is built along the way, so a value that matches nothing
// has the complete list for its message: "up" against left and right gives: one of "left",
// "right". The field is then left unchanged.
template <class E>
FieldReader& FieldReader::Enum(std::string_view name, E& field,
                               std::initializer_list<std::pair<std::string_view, E>> choices) {
    const Json* value = Take(name);
    if (!value) return *this;
    std::string names;
    for (const auto& [choice, enumerator] : choices) {
        if (value->is_string() && value->get_ref<const std::string&>() == choice) {
            field = enumerator;
            return *this;
        }
        names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", choice);
    }
    Mismatch(Pointer(name), fmt::format("one of {}", names), *value);
    return *this;
}

template <AuthoredRecord T>
void FieldReader::Read(const Json& json, const std::string& pointer, T& field) {
    if (!json.is_object()) return Mismatch(pointer, "an object", json);
    // A record gets its own reader, and so its own set of claimed keys, but shares the context so
    // that its errors and deferred work join the component's.
    FieldReader nested(json, pointer, context_);
    field.Fields(nested);
    nested.RejectUnclaimed({});
}

template <class T>
void FieldReader::Read(const Json& json, const std::string& pointer, std::vector<T>& field) {
    if (!json.is_array()) return Mismatch(pointer, "an array", json);
    // Clearing first makes each element start from its default, not from an earlier value. The
    // full size is set before any element is read because deferred reads keep the address of an
    // element, which a later reallocation would invalidate.
    field.clear();
    field.resize(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        Read(json[i], fmt::format("{}/{}", pointer, i), field[i]);
    }
}

template <class T>
void FieldReader::Read(const Json& json, const std::string& pointer, Ref<T>& field) {
    if (!json.is_string()) return Mismatch(pointer, "a path to an object of this file", json);
    // The path and pointer are copied because the lambda runs after this call has returned. The
    // field is captured by address, so its owner must stay in place until the deferred work is
    // resolved.
    context_.Defer([context = &context_, path = json.get<std::string>(), pointer, &field] {
        GameObject* object = context->ResolvePath(path);
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!object) {
            context->Fail(pointer, fmt::format("no object '{}' in this file", path));
        } else if (!component) {
            context->Fail(pointer, fmt::format("'{}' has no component of the needed type", path));
        }
        // Runs after a failure as well, leaving the reference empty.
        field = component;
    });
}

template <class... Args>
void FieldReader::Read(const Json& json, const std::string& pointer, Event<Args...>& field) {
    if (!json.is_array()) return Mismatch(pointer, "an array of handlers", json);
    std::optional<std::size_t> eventValue;
    if constexpr (sizeof...(Args) == 1) {
        // With exactly one event argument, a MethodArgument holding that type supplies the index
        // that tells the handler builder what kind of value the event passes. Otherwise the
        // optional stays empty.
        eventValue = MethodArgument(std::in_place_type<Args...>).index();
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        // Each handler is deferred separately with its own copy of the JSON, so one that cannot be
        // built adds no listener and leaves the others unaffected.
        context_.Defer([context = &context_, handler = json[i],
                        at = fmt::format("{}/{}", pointer, i), eventValue, &field] {
            auto built = BuildAuthoredHandler(*context, handler, at, eventValue);
            if (!built) return;
            field.AddListener(
                [call = std::move(built->call)](Args... value) { call(MethodArgument(value...)); });
        });
    }
}

}  // namespace lh
