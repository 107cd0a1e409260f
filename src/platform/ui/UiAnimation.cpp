/*
 * Plays one clip at a time by sampling its position and scale at time_ and writing them to the
 * object. Play picks the clip and shows its first pose at once; Update advances the time, applies
 * the pose and reports the end of a clip that does not loop.
 */
#include "platform/ui/UiAnimation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"

namespace lh {

void UiAnimation::Play(const std::string& name) {
    const UiAnimationClip* clip = FindClip(name);
    if (!clip) {
        engine().log().Warning(
            fmt::format("UiAnimation on '{}' has no clip '{}'", gameObject().name(), name));
        return;
    }
    // Stored as an index rather than a pointer, which would dangle if the clips vector
    // reallocated.
    playing_ = static_cast<std::size_t>(clip - clips.data());
    time_ = 0;
    Apply(*clip);
}

std::string_view UiAnimation::currentClip() const {
    return playing_ && *playing_ < clips.size() ? std::string_view(clips[*playing_].name) : "";
}

const UiAnimationClip* UiAnimation::FindClip(std::string_view name) const {
    for (const UiAnimationClip& clip : clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

void UiAnimation::Fields(FieldReader& fields) {
    fields("clips", clips)("speed", speed)("playOnEnable", playOnEnable)("onFinished", onFinished);
}

void UiAnimation::OnEnable() {
    if (!playOnEnable.empty()) Play(playOnEnable);
}

void UiAnimation::Update() {
    if (!playing_) return;
    if (*playing_ >= clips.size()) {
        playing_.reset();  // the game replaced the clips under it
        return;
    }
    const UiAnimationClip& clip = clips[*playing_];
    const Clock& clock = engine().clock();
    const double step = clip.scaledTime ? clock.DeltaTime() : clock.UnscaledDeltaTime();
    // A negative speed counts as 0, so the clip holds still instead of running backwards.
    time_ += static_cast<float>(step) * std::max(speed, 0.0f);
    const float length = clip.length();
    const bool finished = !clip.loop && time_ >= length;
    if (finished) {
        // Pinned to the end so that the last pose is exact even when the frame overshoots. A loop
        // wraps instead: 4.5 s into a 2 s clip becomes 0.5, and a zero length stays at 0 because
        // fmod by zero gives NaN.
        time_ = length;
    } else if (clip.loop) {
        time_ = length > 0 ? std::fmod(time_, length) : 0.0f;
    }
    Apply(clip);
    if (finished) {
        // Cleared before the listeners run, so that one of them can Play the next clip without it
        // being reset here.
        playing_.reset();
        onFinished.Invoke();
    }
}

// A clip that yields no position or no scale leaves that property untouched.
void UiAnimation::Apply(const UiAnimationClip& clip) const {
    if (const auto position = clip.PositionAt(time_)) {
        if (RectTransform* rect = gameObject().rectTransform()) rect->anchoredPosition = *position;
    }
    if (const auto scale = clip.ScaleAt(time_)) transform().SetLocalScale(*scale);
}

}  // namespace lh
