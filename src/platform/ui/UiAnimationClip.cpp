/*
 * Reads animation clips from JSON and samples them at a point in time. ReadPlain fills a clip
 * through ReadKey and sorts its two key lists by time; Sample and length depend on that order, so
 * a clip built any other way must keep it too. PositionAt and ScaleAt both go through Sample,
 * which finds the two keys around the time and blends them along the curve from ApplyEase. Looping
 * is not handled here: a time past the last key just holds the last value.
 */
#include "platform/ui/UiAnimationClip.h"

#include <algorithm>
#include <glm/common.hpp>

namespace lh {

namespace {

// Yields nothing for a property without keys, and holds the first or last value outside the keyed
// range. With y going from -300 at 0 to 0 at 0.4 under EaseInOut, time 0.1 gives t = 0.25, eased
// to 0.15625, so y is about -253.
template <class T>
std::optional<T> Sample(const std::vector<UiAnimationClip::Key<T>>& keys, UiEase ease, float time) {
    if (keys.empty()) return std::nullopt;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& from = keys[i - 1];
        const auto& to = keys[i];
        // Skipping on equality lets the later of two keys at the same time win, which makes a
        // jump: with A and then B at 1, the value nears A before 1 and is B at 1.
        if (time >= to.time) continue;
        const float span = to.time - from.time;
        const float t = span > 0 ? (time - from.time) / span : 1.0f;
        return glm::mix(from.value, to.value, ApplyEase(ease, t));
    }
    return keys.back().value;
}

// Two numbers get a z of 1, so [2, 3] becomes (2, 3, 1); the three-number form is tried only when
// the two-number read fails.
bool ReadScale(const Json& json, glm::vec3& out) {
    glm::vec2 flat;
    if (ReadPlain(json, flat)) {
        out = {flat.x, flat.y, 1.0f};
        return true;
    }
    return ReadPlain(json, out);
}

bool ReadEase(const Json& json, UiEase& out) {
    if (!json.is_string()) return false;
    const auto& name = json.get_ref<const std::string&>();
    const std::pair<std::string_view, UiEase> eases[] = {{"Linear", UiEase::Linear},
                                                         {"EaseIn", UiEase::EaseIn},
                                                         {"EaseOut", UiEase::EaseOut},
                                                         {"EaseInOut", UiEase::EaseInOut}};
    for (const auto& [known, ease] : eases) {
        if (name == known) {
            out = ease;
            return true;
        }
    }
    return false;
}

// Appends to the clip as it goes, so a failure can leave some keys behind; the caller must then
// discard the clip. A key with only a time, or with an unknown property, is refused.
bool ReadKey(const Json& json, UiAnimationClip& clip) {
    if (!json.is_object()) return false;
    float time = 0;
    if (!json.contains("time") || !ReadPlain(json["time"], time) || time < 0) return false;
    bool keyed = false;
    for (const auto& [key, value] : json.items()) {
        if (key == "time") continue;
        if (key == "position") {
            UiAnimationClip::Key<glm::vec2> position{time, {}};
            if (!ReadPlain(value, position.value)) return false;
            clip.positionKeys.push_back(position);
        } else if (key == "scale") {
            UiAnimationClip::Key<glm::vec3> scale{time, {}};
            if (!ReadScale(value, scale.value)) return false;
            clip.scaleKeys.push_back(scale);
        } else {
            return false;
        }
        keyed = true;
    }
    return keyed;
}

// The sort is stable so that keys sharing a time stay in the order they were written, which
// decides the value Sample returns there.
template <class T>
void SortByTime(std::vector<UiAnimationClip::Key<T>>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

}  // namespace

// Looks only at the last key of each list, which is the latest because the lists are sorted; 0
// without keys.
float UiAnimationClip::length() const {
    float last = 0;
    if (!positionKeys.empty()) last = std::max(last, positionKeys.back().time);
    if (!scaleKeys.empty()) last = std::max(last, scaleKeys.back().time);
    return last;
}

std::optional<glm::vec2> UiAnimationClip::PositionAt(float time) const {
    return Sample(positionKeys, ease, time);
}

std::optional<glm::vec3> UiAnimationClip::ScaleAt(float time) const {
    return Sample(scaleKeys, ease, time);
}

// Maps progress through one step, clamped to 0..1, to eased progress; the curves all start at 0
// and end at 1. At t = 0.5, EaseIn gives 0.25, EaseOut 0.75 and EaseInOut 0.5.
float ApplyEase(UiEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case UiEase::Linear:
            return t;
        case UiEase::EaseIn:
            return t * t;
        case UiEase::EaseOut:
            return t * (2.0f - t);
        case UiEase::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

// Builds a local clip and moves it into out only at the end, so out is untouched on failure. An
// unknown field fails the whole clip.
bool ReadPlain(const Json& json, UiAnimationClip& out) {
    if (!json.is_object()) return false;
    UiAnimationClip clip;
    bool hasKeys = false;
    for (const auto& [key, value] : json.items()) {
        bool read = false;
        if (key == "name") {
            read = ReadPlain(value, clip.name) && !clip.name.empty();
        } else if (key == "ease") {
            read = ReadEase(value, clip.ease);
        } else if (key == "loop") {
            read = ReadPlain(value, clip.loop);
        } else if (key == "scaledTime") {
            read = ReadPlain(value, clip.scaledTime);
        } else if (key == "keys") {
            read = value.is_array() && !value.empty() &&
                   std::all_of(value.begin(), value.end(),
                               [&clip](const Json& k) { return ReadKey(k, clip); });
            hasKeys = read;
        }
        if (!read) return false;
    }
    // The loop checks only fields that are present, so a missing name or missing keys is caught
    // here.
    if (clip.name.empty() || !hasKeys) return false;
    SortByTime(clip.positionKeys);
    SortByTime(clip.scaleKeys);
    out = std::move(clip);
    return true;
}

}  // namespace lh
