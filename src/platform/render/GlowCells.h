#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lh {

// A rectangle of an image in texture coordinates, 0 to 1 across it.
struct UvRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const UvRect&, const UvRect&) = default;
};

// Where a glow image (RGBA8 rows, bottom row first as the GL reads them) lights the picture
// it is laid over with a bilinear filter: rectangles over square cells of `cell` texels,
// together covering every texel that is not black and the one texel around it the filter
// blends in. A cell row's neighbouring cells join into one rectangle. Most of a picture does
// not glow, and a software rasterizer pays for every pixel a full-screen pass touches.
void FindGlowCells(std::span<const std::uint8_t> rgba, int width, int height, int cell,
                   std::vector<UvRect>& out);

}  // namespace lh
