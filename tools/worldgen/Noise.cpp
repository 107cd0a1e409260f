/*
 * Makes smooth pseudo-random values that depend only on the seed and the position. Value blends
 * the hashes of the four grid corners around a point, and Fractal and Ridged sum it at several
 * scales. Any change to the hash changes everything generated from a given seed.
 */
#include "Noise.h"

#include <cmath>

namespace lh::worldgen {
namespace {

std::uint32_t Mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Its slope is 0 at both ends, so neighbouring cells join without a crease.
float Fade(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float Noise::Hash(std::int32_t x, std::int32_t z, std::uint32_t salt) const {
    const std::uint32_t h =
        Mix(static_cast<std::uint32_t>(x) * 0x9E3779B1U ^
            Mix(static_cast<std::uint32_t>(z) + 0x85EBCA77U) ^ Mix(seed_ + salt * 0xC2B2AE3DU));
    // 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float Noise::Value(float x, float z) const {
    const float fx = std::floor(x);
    // Rounding down, not towards zero, keeps cells even below 0: -0.3 lies in cell -1 at 0.7.
    const float fz = std::floor(z);
    const auto ix = static_cast<std::int32_t>(fx);
    const auto iz = static_cast<std::int32_t>(fz);
    const float tx = Fade(x - fx);
    const float tz = Fade(z - fz);
    const float a = Hash(ix, iz);
    const float b = Hash(ix + 1, iz);
    const float c = Hash(ix, iz + 1);
    const float d = Hash(ix + 1, iz + 1);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return (top + (bottom - top) * tz) * 2.0f - 1.0f;
}

float Noise::Fractal(float x, float z, int octaves) const {
    float sum = 0.0f;
    float amplitude = 0.5f;
    float scale = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += Value(x * scale + static_cast<float>(i) * 17.3f,
                     z * scale - static_cast<float>(i) * 9.1f) *
               amplitude;
        amplitude *= 0.5f;
        scale *= 2.0f;
    }
    // One octave stays within 1 either way, but two can reach 1.5 and three 1.75.
    return sum * 2.0f;
}

float Noise::Ridged(float x, float z, int octaves) const {
    float sum = 0.0f;
    float amplitude = 0.5f;
    float scale = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        const float v = 1.0f - std::fabs(Value(x * scale + static_cast<float>(i) * 31.7f,
                                               z * scale + static_cast<float>(i) * 5.3f));
        sum += v * v * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
        scale *= 2.0f;
    }
    // Dividing by the summed amplitudes keeps the result in [0, 1]; it needs at least one octave.
    return sum / total;
}

}  // namespace lh::worldgen
