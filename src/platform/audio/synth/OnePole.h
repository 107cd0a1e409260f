#pragma once

#include <cmath>
#include <numbers>

namespace lh::synth {

// The cheapest smoothing filter: a first-order low pass, with its high-pass complement.
class OnePole {
  public:
    OnePole(double rate, double cutoff)
        : coefficient_(1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate)) {}

    float LowPass(float input) {
        state_ += coefficient_ * (input - state_);
        return static_cast<float>(state_);
    }
    float HighPass(float input) { return input - LowPass(input); }

  private:
    double coefficient_;
    double state_ = 0;
};

}  // namespace lh::synth
