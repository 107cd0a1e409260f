#pragma once

#include <cstdint>

namespace lh::worldgen {

// Smooth value noise from a seed: the same seed and position give the same value on every
// machine, since it is integer hashing and float arithmetic only.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    // In [-1, 1], one feature per unit.
    float Value(float x, float z) const;
    // Octaves of Value, each twice as fine and half as strong; about [-1, 1].
    float Fractal(float x, float z, int octaves) const;
    // Sharp crests where Value crosses zero, in [0, 1]; for mountain ridges.
    float Ridged(float x, float z, int octaves) const;
    // A hash of integer coordinates in [0, 1), for placing props.
    float Hash(std::int32_t x, std::int32_t z, std::uint32_t salt = 0) const;

  private:
    std::uint32_t seed_;
};

}  // namespace lh::worldgen
