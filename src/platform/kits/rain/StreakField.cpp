/*
 * Keeps the positions of the rain streaks as plain numbers, without drawing anything. The
 * constructor scatters them from a seed, Fall and Slide move them, and both end in Wrap, which
 * brings strays back into the margins around the screen. One generator state serves the scattering
 * and the later wraps, so the same seed and the same calls repeat the same rain.
 */
#include "platform/kits/rain/StreakField.h"

#include <cmath>

namespace lh {
namespace {

float WrapInto(float value, float lo, float hi) {
    const float span = hi - lo;
    // Floor also handles values below lo and several spans away. In -0.02..1.02, 1.03 lies one
    // span of 1.04 too far and becomes -0.01.
    return value - span * std::floor((value - lo) / span);
}

}  // namespace

StreakField::StreakField(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {
    for (int k = 0; k < RainLook::kLayers; ++k) {
        const LayerShape& shape = kShapes[static_cast<std::size_t>(k)];
        auto& streaks = layers_[static_cast<std::size_t>(k)];
        streaks.reserve(static_cast<std::size_t>(shape.count));
        for (int i = 0; i < shape.count; ++i) {
            Streak s;
            s.length = Between(shape.minLength, shape.maxLength);
            s.position = {Between(-kSideMargin, 1.0f + kSideMargin),
                          Between(-shape.maxLength * 0.5f, 1.0f + shape.maxLength * 0.5f)};
            s.pace = Between(0.85f, 1.15f);
            s.strength = Between(0.55f, 1.0f);
            streaks.push_back(s);
        }
    }
}

std::span<const Streak> StreakField::layer(int index) const {
    if (index < 0 || index >= RainLook::kLayers) return {};
    return layers_[static_cast<std::size_t>(index)];
}

void StreakField::Fall(float dt, const std::array<float, RainLook::kLayers>& speeds, float aspect) {
    for (std::size_t k = 0; k < layers_.size(); ++k) {
        for (Streak& s : layers_[k]) {
            const float fall = speeds[k] * s.pace * dt;
            s.position.y -= fall;
            // The fall is in screen heights but x is in screen widths, hence the division: a fall
            // of 0.1 at aspect 2 moves x by 0.004.
            s.position.x -= kSlant * fall / aspect;
            Wrap(s, kShapes[k]);
        }
    }
}

void StreakField::Slide(glm::vec2 screens) {
    for (std::size_t k = 0; k < layers_.size(); ++k) {
        for (Streak& s : layers_[k]) {
            s.position += screens;
            Wrap(s, kShapes[k]);
        }
    }
}

float StreakField::Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

void StreakField::Wrap(Streak& s, const LayerShape& shape) {
    s.position.x = WrapInto(s.position.x, -kSideMargin, 1.0f + kSideMargin);
    // Half the longest streak, so even that one is wholly off the screen before it is moved.
    const float margin = shape.maxLength * 0.5f;
    if (s.position.y < -margin || s.position.y >= 1.0f + margin) {
        s.position.y = WrapInto(s.position.y, -margin, 1.0f + margin);
        s.position.x = Between(-kSideMargin, 1.0f + kSideMargin);
    }
}

}  // namespace lh
