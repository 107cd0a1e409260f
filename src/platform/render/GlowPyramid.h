#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace lh {

// The rest of the bloom's chain after its bright pass, on the CPU: a software rasterizer
// runs each of the chain's small full-screen passes as a scene of its own, and the GL thread
// waits for one to come free, which costs more than their few thousand pixels do here.
// The filters are the shaders': four bilinear taps a source texel either side (a 4 x 4 box)
// to halve, four taps half a texel either side (a tent) to add a level onto the next larger
// one, edges clamped, each level kept in 8 bits and an addition saturating as an RGBA8
// target's additive blending does. Its buffers are kept from one frame to the next.
class GlowPyramid {
  public:
    // `rgba` is the glow's first level (RGBA8 rows, bottom row first, as the GL reads them);
    // it is halved `levels - 1` times and the levels are added back, from the smallest, onto
    // the next larger one, leaving the whole glow in `rgba`.
    void Spread(std::span<std::uint8_t> rgba, int width, int height, int levels);

  private:
    // One level's colour, 0..255 in whole numbers as an 8-bit target holds it.
    struct Level {
        int width = 0, height = 0;
        std::vector<float> rgb;
    };
    // What one output texel reads along one axis: the texels of two bilinear taps `spread`
    // source texels either side of its centre.
    struct AxisTaps {
        std::array<int, 4> index{};
        std::array<float, 4> weight{};
    };

    static void TapsAlong(int from, int to, float spread, std::vector<AxisTaps>& taps);
    // `source` filtered to `out`'s size into `out` (added onto it when `add`).
    void Filter(const Level& source, Level& out, float spread, bool add);

    std::vector<Level> levels_;
    std::vector<AxisTaps> across_, down_;
    std::vector<float> rows_;
};

}  // namespace lh
