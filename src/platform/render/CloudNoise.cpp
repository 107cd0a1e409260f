#include "platform/render/CloudNoise.h"

#include <algorithm>
#include <cmath>

namespace lh {

namespace {

// The finer octave's cells per coarse cell and its share of the pattern.
constexpr int kFineRatio = 3;
constexpr float kCoarseWeight = 0.62f;

float Lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Value noise over `period` cells that wraps around at the period; u and v in cells.
float Wrapped(float u, float v, int period, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const auto at = [&](int x, int y) {
        return Lattice(((x % period) + period) % period, ((y % period) + period) % period, seed);
    };
    const float bottom = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float top = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return bottom + (top - bottom) * fy;
}

}  // namespace

std::vector<std::uint8_t> MakeCloudNoise(int size, int cells) {
    std::vector<std::uint8_t> texels;
    if (size <= 0 || cells <= 0) return texels;
    texels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const float perTexel = static_cast<float>(cells) / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Texel centres, so that a bilinear lookup at a cell corner reads the corner's value.
            const float u = (static_cast<float>(x) + 0.5f) * perTexel;
            const float v = (static_cast<float>(y) + 0.5f) * perTexel;
            const float n = kCoarseWeight * Wrapped(u, v, cells, 1) +
                            (1 - kCoarseWeight) *
                                Wrapped(u * kFineRatio, v * kFineRatio, cells * kFineRatio, 2);
            texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + x] =
                static_cast<std::uint8_t>(std::lround(std::clamp(n, 0.0f, 1.0f) * 255.0f));
        }
    }
    return texels;
}

}  // namespace lh
