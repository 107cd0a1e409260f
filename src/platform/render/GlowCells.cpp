/*
 * Marks a coarse grid over the image, then turns the marks into rectangles. A lit texel marks the
 * cells that its neighbourhood of 3 x 3 texels falls in, and each grid row is then scanned for
 * runs of marked cells. A size of zero or less, or too few bytes, gives an empty list.
 */
#include "platform/render/GlowCells.h"

#include <algorithm>

namespace lh {

void FindGlowCells(std::span<const std::uint8_t> rgba, int width, int height, int cell,
                   std::vector<UvRect>& out) {
    out.clear();
    if (width <= 0 || height <= 0 || cell <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return;
    // Rounded up so a partial cell at the edge counts: width 10 with cells of 4 gives 3 columns.
    const int columns = (width + cell - 1) / cell;
    const int rows = (height + cell - 1) / cell;
    std::vector<bool> lit(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* texel = row + static_cast<std::size_t>(x) * 4;
            if ((texel[0] | texel[1] | texel[2]) == 0) continue;
            // The filter reads a texel from the pixels up to one texel away from it.
            const int cx0 = std::max(x - 1, 0) / cell, cx1 = std::min(x + 1, width - 1) / cell;
            // With height 10 and cells of 4, y = 4 reaches from 3 to 5 and so marks rows 0 and 1.
            const int cy0 = std::max(y - 1, 0) / cell, cy1 = std::min(y + 1, height - 1) / cell;
            for (int cy = cy0; cy <= cy1; ++cy) {
                for (int cx = cx0; cx <= cx1; ++cx)
                    lit[static_cast<std::size_t>(cy) * columns + cx] = true;
            }
        }
    }
    // A partial last cell ends past the image, so its edge is held at 1: with width 10, texel 12
    // counts as 10.
    const auto u = [&](int texel) {
        return static_cast<float>(std::min(texel, width)) / static_cast<float>(width);
    };
    const auto v = [&](int texel) {
        return static_cast<float>(std::min(texel, height)) / static_cast<float>(height);
    };
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < columns;) {
            if (!lit[static_cast<std::size_t>(cy) * columns + cx]) {
                ++cx;
                continue;
            }
            const int first = cx;
            while (cx < columns && lit[static_cast<std::size_t>(cy) * columns + cx])
                ++cx;
            out.push_back({u(first * cell), v(cy * cell), u(cx * cell), v((cy + 1) * cell)});
        }
    }
}

}  // namespace lh
