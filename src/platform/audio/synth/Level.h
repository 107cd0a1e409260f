#pragma once

#include <vector>

namespace lh::synth {

// Scales the samples so that the loudest one reaches peak; silence stays silence.
void NormalizePeak(std::vector<float>& samples, float peak);

}  // namespace lh::synth
