/*
 * Sizes a loop in whole samples, fits frequencies to it and chooses its starting point.
 */
#include "platform/audio/synth/Loop.h"

#include <algorithm>

namespace lh::synth {

Loop::Loop(double rate, double seconds)
    : rate_(rate), samples_(static_cast<std::size_t>(std::lround(seconds * rate))) {}

double Loop::Fit(double frequency) const {
    // At least one cycle: 0.2 Hz in 2 s rounds to 0 cycles, so it becomes 0.5 Hz.
    const double cycles = std::max(1.0, std::round(frequency * seconds()));
    return cycles / seconds();
}

void Loop::StartAtZeroCrossing() {
    const std::size_t n = size();
    std::size_t best = 0;
    float gentlest = 2;
    for (std::size_t i = 0; i < n; ++i) {
        // Wraps, so sample 0 is compared with the last one.
        const float before = samples_[(i + n - 1) % n];
        const float at = samples_[i];
        if (before < 0 && at >= 0 && at - before < gentlest) {
            gentlest = at - before;
            best = i;
        }
    }
    // With no rising crossing found, best is 0 and nothing moves.
    std::rotate(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(best),
                samples_.end());
}

}  // namespace lh::synth
