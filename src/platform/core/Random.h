#pragma once

#include <cstdint>

namespace lh {

// The engine's one random generator (xoshiro256**), seedable so that a run with --seed N
// repeats itself exactly. The ranges are the game's: integers in [min, max), floats in
// [min, max] with both ends included.
class Random {
  public:
    explicit Random(std::uint64_t seed);

    void Seed(std::uint64_t seed);

    // Uniform in [min, max); min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max], both ends included; min when max <= min.
    float Range(float min, float max);
    // Uniform in [0, 1].
    float Value();

    std::uint64_t NextBits();

  private:
    std::uint64_t state_[4];
};

}  // namespace lh
