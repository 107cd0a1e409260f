/*
 * Applies one gain to the whole clip, found in a first pass, so the balance within it is kept.
 */
#include "platform/audio/synth/Level.h"

#include <algorithm>
#include <cmath>

namespace lh::synth {

void NormalizePeak(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    // Avoids dividing by zero.
    if (loudest <= 0) return;
    const float gain = peak / loudest;
    for (float& sample : samples)
        sample *= gain;
}

}  // namespace lh::synth
