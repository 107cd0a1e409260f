#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/GlowCells.h"

namespace lh {
namespace {

struct Glow {
    int width, height;
    std::vector<std::uint8_t> rgba;

    Glow(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w * h) * 4, 0) {
        // The glow's alpha is always written full; only its colour says whether it glows.
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 255;
    }
    void Light(int x, int y, std::uint8_t value = 40) {
        rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 1] = value;
    }
    bool Lit(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 1] != 0;
    }
};

std::vector<UvRect> Cells(const Glow& glow, int cell) {
    std::vector<UvRect> out;
    FindGlowCells(glow.rgba, glow.width, glow.height, cell, out);
    return out;
}

struct CellCase {
    const char* name;
    int width, height;
    std::vector<std::pair<int, int>> lit;
    std::vector<UvRect> expected;
};

class GlowCellsTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(GlowCellsTest, CoverTheGlowAndWhatTheFilterBlendsIn) {
    const CellCase& c = GetParam();
    Glow glow(c.width, c.height);
    for (const auto& [x, y] : c.lit)
        glow.Light(x, y);
    EXPECT_EQ(Cells(glow, 8), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Images, GlowCellsTest,
    ::testing::Values(
        CellCase{"black", 32, 16, {}, {}},
        CellCase{"inside_a_cell", 32, 16, {{11, 3}}, {{0.25f, 0, 0.5f, 0.5f}}},
        // The filter carries a texel at a cell's edge into its neighbour: one run of two.
        CellCase{"at_a_cells_edge", 32, 16, {{15, 3}}, {{0.25f, 0, 0.75f, 0.5f}}},
        CellCase{"at_a_corner", 32, 16, {{8, 8}}, {{0, 0, 0.5f, 0.5f}, {0, 0.5f, 0.5f, 1}}},
        CellCase{
            "two_apart", 32, 16, {{2, 2}, {29, 2}}, {{0, 0, 0.25f, 0.5f}, {0.75f, 0, 1, 0.5f}}},
        // A last cell cut short by the image's edge ends at the edge.
        CellCase{"ragged_edge", 20, 8, {{19, 4}}, {{0.8f, 0, 1, 1}}}),
    [](const auto& param) { return std::string(param.param.name); });

// Whether a bilinear lookup at texture coordinates (u, v) reads a lit texel with a weight.
bool FilterSeesGlow(const Glow& glow, float u, float v) {
    const float tx = u * static_cast<float>(glow.width) - 0.5f;
    const float ty = v * static_cast<float>(glow.height) - 0.5f;
    const int x = static_cast<int>(std::floor(tx)), y = static_cast<int>(std::floor(ty));
    const float fx = tx - static_cast<float>(x), fy = ty - static_cast<float>(y);
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            const float weight = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
            if (weight > 0 && glow.Lit(x + dx, y + dy)) return true;
        }
    }
    return false;
}

TEST(GlowCellsCoverage, EveryPixelTheGlowReachesLiesInACell) {
    // A frame four times the glow's size, as the bloom lays its first level over the picture.
    Glow glow(80, 48);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {0, 0}, {7, 7}, {8, 15}, {23, 16}, {79, 47}, {31, 8}, {47, 40}})
        glow.Light(x, y, 1);
    const std::vector<UvRect> cells = Cells(glow, 8);
    const int width = glow.width * 4, height = glow.height * 4;
    int glowing = 0;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            const float u = (static_cast<float>(px) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(py) + 0.5f) / static_cast<float>(height);
            if (!FilterSeesGlow(glow, u, v)) continue;
            ++glowing;
            const bool covered = std::any_of(cells.begin(), cells.end(), [&](const UvRect& r) {
                return u >= r.x0 && u <= r.x1 && v >= r.y0 && v <= r.y1;
            });
            ASSERT_TRUE(covered) << "pixel " << px << ", " << py;
        }
    }
    EXPECT_GT(glowing, 0);
    // The cells leave most of a sparse glow's frame alone.
    float area = 0;
    for (const UvRect& r : cells)
        area += (r.x1 - r.x0) * (r.y1 - r.y0);
    EXPECT_LT(area, 0.5f);
}

}  // namespace
}  // namespace lh
