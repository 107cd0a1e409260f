#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lh::synth {

// Envelope shapes over seconds since the event began. All are 0 before the event, so an
// event that starts in the middle of a clip does not click.

// 0..1 with zero slope at both ends.
inline double SmoothStep(double x) {
    const double t = std::clamp(x, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Rises over attack seconds, then falls away exponentially with time constant decay.
inline double AttackDecay(double t, double attack, double decay) {
    if (t <= 0) return 0;
    if (t < attack) return SmoothStep(t / attack);
    return std::exp(-(t - attack) / decay);
}

// Rises over attack, holds for hold seconds, then decays exponentially.
inline double AttackHoldDecay(double t, double attack, double hold, double decay) {
    if (t <= 0) return 0;
    if (t < attack) return SmoothStep(t / attack);
    if (t < attack + hold) return 1;
    return std::exp(-(t - attack - hold) / decay);
}

// A bump that rises and falls back over length seconds, like a stroke or a swell.
inline double Bump(double t, double length) {
    if (t <= 0 || t >= length) return 0;
    const double s = std::sin(std::numbers::pi * t / length);
    return s * s;
}

}  // namespace lh::synth
