#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/audio/synth/ClipRecipes.h"

namespace lh::synth {

// A shape of time sampled once from 0 to seconds, for events that repeat it many times:
// looking a value up is far cheaper than working out its exponentials again.
class Sampled {
  public:
    template <class Shape>
    Sampled(double seconds, Shape shape)
        : values_(static_cast<std::size_t>(seconds * kSampleRate) + 1) {
        for (std::size_t i = 0; i < values_.size(); ++i)
            values_[i] = static_cast<float>(shape(static_cast<double>(i) / kSampleRate));
    }

    double seconds() const { return static_cast<double>(values_.size() - 1) / kSampleRate; }
    // The value at t seconds, held at the ends.
    double At(double t) const {
        const auto index = static_cast<std::size_t>(std::max(t, 0.0) * kSampleRate);
        return values_[std::min(index, values_.size() - 1)];
    }

  private:
    std::vector<float> values_;
};

}  // namespace lh::synth
