#pragma once

#include <cstdint>

namespace lh::synth {

// A small seeded generator, so that every run synthesises the very same clips.
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : state_(seed ^ 0x9E3779B97F4A7C15ull) {}

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    // White noise in [-1, 1).
    float White() { return static_cast<float>(Between(-1.0, 1.0)); }

  private:
    // splitmix64: good enough for sound and trivially seekable.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t state_;
};

}  // namespace lh::synth
