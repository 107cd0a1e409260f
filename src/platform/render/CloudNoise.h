#pragma once

#include <cstdint>
#include <vector>

namespace lh {

// The sky's cloud pattern as a single-channel picture that tiles on both axes: smooth value
// noise with `cells` lattice cells across, plus a finer octave of three times as many. The
// sky samples it once per pixel, where working the noise out per pixel cost eight sines, and a
// software rasterizer shades every pixel of sky the surfaces leave.
std::vector<std::uint8_t> MakeCloudNoise(int size, int cells);

}  // namespace lh
