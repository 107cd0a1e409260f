#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldReader.h"

namespace lh {

enum class UiEase { Linear, EaseIn, EaseOut, EaseInOut };

// A short motion of a widget, as content writes it in a UiAnimation's "clips":
//   {"name": "SlideIn", "ease": "EaseInOut", "loop": false, "scaledTime": false,
//    "keys": [{"time": 0, "position": [0, -300]}, {"time": 0.4, "position": [0, 0],
//             "scale": [1, 1]}]}
// Each key sets the anchoredPosition, the localScale ([x, y] or [x, y, z]) or both at a time in
// seconds; a property follows only the keys that set it and is left alone by a clip without
// any. The ease shapes every step between two keys. Clips run on real time, so they play in
// the pause menu, unless "scaledTime" asks for the game's time.
struct UiAnimationClip {
    template <class T>
    struct Key {
        float time = 0;
        T value{};
    };

    std::string name;
    std::vector<Key<glm::vec2>> positionKeys;  // in time order
    std::vector<Key<glm::vec3>> scaleKeys;     // in time order
    UiEase ease = UiEase::Linear;
    bool loop = false;
    bool scaledTime = false;

    // The time of the last key.
    float length() const;
    std::optional<glm::vec2> PositionAt(float time) const;
    std::optional<glm::vec3> ScaleAt(float time) const;
};

float ApplyEase(UiEase ease, float t);

bool ReadPlain(const Json& json, UiAnimationClip& out);
template <>
inline constexpr std::string_view kExpected<UiAnimationClip> =
    "a clip {\"name\": text, \"keys\": [{\"time\": seconds, \"position\": [x, y], \"scale\": "
    "[x, y] or [x, y, z]}, ...], \"ease\": \"Linear\", \"EaseIn\", \"EaseOut\" or \"EaseInOut\", "
    "\"loop\": true or false, \"scaledTime\": true or false} with a name, at least one key and "
    "times of 0 or more";

}  // namespace lh
