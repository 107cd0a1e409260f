/*
 * Sizes a clip to the nearest whole sample and tapers its tail.
 */
#include "platform/audio/synth/OneShot.h"

#include <algorithm>

#include "platform/audio/synth/Envelope.h"

namespace lh::synth {

OneShot::OneShot(double rate, double seconds)
    : rate_(rate), samples_(static_cast<std::size_t>(std::lround(seconds * rate))) {}

void OneShot::FadeOut(double seconds) {
    // A fade longer than the clip covers just the clip. Index i counts back from the end, where
    // the gain is lowest.
    const auto count = std::min(size(), static_cast<std::size_t>(seconds * rate_));
    for (std::size_t i = 0; i < count; ++i) {
        const double left = static_cast<double>(i) / static_cast<double>(count);
        samples_[size() - 1 - i] *= static_cast<float>(SmoothStep(left));
    }
}

}  // namespace lh::synth
