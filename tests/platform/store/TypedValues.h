/*
 * Lets tests write, read and compare store values without knowing their type at the call site. The
 * type travels inside the ObscuredValue: SetTyped picks the setter from the value it is given,
 * GetTyped picks the getter from the fallback. SameValue then checks the alternative first and the
 * contents second, so a value that comes back under another type counts as different. Nothing is
 * kept between calls.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/store/ObscuredValue.h"
#include "platform/store/Store.h"

namespace lh::test {

// Differs from == in two ways: 0.0f and -0.0f are unequal here (bits 0x00000000 and 0x80000000),
// and a NaN equals another NaN with the same bits.
inline bool SameFloat(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Equal values of the same type; floats compare by bits, so -0 and NaN payloads count.
inline bool SameValue(const ObscuredValue& a, const ObscuredValue& b) {
    // Must come before the visit: it guarantees that b holds T, so the std::get below cannot throw
    // std::bad_variant_access.
    if (a.index() != b.index()) {
        return false;
    }
    return std::visit(
        [&b](const auto& left) {
            using T = std::decay_t<decltype(left)>;
            const T& right = std::get<T>(b);
            if constexpr (std::is_same_v<T, float>) {
                return SameFloat(left, right);
            } else if constexpr (std::is_same_v<T, glm::vec3>) {
                // Goes component by component because glm's own == compares floats by value and
                // would take -0 for 0.
                return SameFloat(left.x, right.x) && SameFloat(left.y, right.y) &&
                       SameFloat(left.z, right.z);
            } else if constexpr (std::is_same_v<T, glm::quat>) {
                return SameFloat(left.x, right.x) && SameFloat(left.y, right.y) &&
                       SameFloat(left.z, right.z) && SameFloat(left.w, right.w);
            } else {
                return left == right;
            }
        },
        a);
}

inline void SetTyped(ObscuredStore& store, std::string_view key, const ObscuredValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                store.SetInt(key, v);
            } else if constexpr (std::is_same_v<T, float>) {
                store.SetFloat(key, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                store.SetString(key, v);
            } else if constexpr (std::is_same_v<T, bool>) {
                store.SetBool(key, v);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                store.SetLong(key, v);
            } else if constexpr (std::is_same_v<T, glm::vec3>) {
                store.SetVector(key, v);
            } else {
                // Takes whatever type is not named above, which is glm::quat. A new alternative in
                // ObscuredValue needs a branch of its own before this one, here and in GetTyped.
                store.SetRotation(key, v);
            }
        },
        value);
}

// Reads key as the type the fallback holds.
inline ObscuredValue GetTyped(ObscuredStore& store, std::string_view key,
                              const ObscuredValue& fallback) {
    return std::visit(
        [&](const auto& f) -> ObscuredValue {
            using T = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                // Names the alternative outright, so the result's index does not hang on the
                // getter's return type and an overload choice among int, bool and int64. SameValue
                // depends on that index.
                return ObscuredValue(std::in_place_type<std::int32_t>, store.GetInt(key, f));
            } else if constexpr (std::is_same_v<T, float>) {
                return store.GetFloat(key, f);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return store.GetString(key, f);
            } else if constexpr (std::is_same_v<T, bool>) {
                return ObscuredValue(std::in_place_type<bool>, store.GetBool(key, f));
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return ObscuredValue(std::in_place_type<std::int64_t>, store.GetLong(key, f));
            } else if constexpr (std::is_same_v<T, glm::vec3>) {
                return store.GetVector(key, f);
            } else {
                return store.GetRotation(key, f);
            }
        },
        fallback);
}

inline glm::quat Rotation(float x, float y, float z, float w) {
    // Fills the fields by name, which keeps the x, y, z, w argument order clear of glm's
    // quaternion constructor, where w usually comes first.
    glm::quat q;
    q.x = x;
    q.y = y;
    q.z = z;
    q.w = w;
    return q;
}

// One fallback of every type, each unlike any value the tests store.
inline std::vector<ObscuredValue> FallbacksOfEveryType() {
    return {
        ObscuredValue(std::in_place_type<std::int32_t>, -777),
        ObscuredValue(std::in_place_type<float>, -777.5f),
        ObscuredValue(std::in_place_type<std::string>, "fallback"),
        ObscuredValue(std::in_place_type<bool>, true),
        ObscuredValue(std::in_place_type<std::int64_t>, -777777777777),
        ObscuredValue(std::in_place_type<glm::vec3>, -7.0f, -7.0f, -7.0f),
        ObscuredValue(std::in_place_type<glm::quat>, Rotation(-0.5f, -0.5f, -0.5f, -0.5f)),
    };
}

}  // namespace lh::test
