// The bloom's chain on the CPU, without a rasterizer to hold it to (the render image tests
// do that): what a glow image becomes once its levels are spread and added back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/GlowPyramid.h"

namespace lh {
namespace {

constexpr int kWidth = 64, kHeight = 36;

std::vector<std::uint8_t> Filled(std::uint8_t value) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth * kHeight) * 4, value);
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return rgba;
}

std::uint8_t Red(const std::vector<std::uint8_t>& rgba, int x, int y) {
    return rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
}

TEST(GlowPyramidTest, BlackStaysBlackAndFullStaysFull) {
    GlowPyramid pyramid;
    for (const std::uint8_t value : {std::uint8_t{0}, std::uint8_t{255}}) {
        std::vector<std::uint8_t> rgba = Filled(value);
        pyramid.Spread(rgba, kWidth, kHeight, 4);
        EXPECT_EQ(rgba, Filled(value)) << "filled with " << int{value};
    }
}

TEST(GlowPyramidTest, ABrightSpotSpreadsEvenlyAndFadesWithDistance) {
    std::vector<std::uint8_t> rgba = Filled(0);
    for (int y = 16; y < 20; ++y) {
        for (int x = 30; x < 34; ++x)
            rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4] = 200;
    }
    std::vector<std::uint8_t> alone = rgba;
    GlowPyramid pyramid;
    pyramid.Spread(alone, kWidth, kHeight, 1);
    EXPECT_EQ(alone, rgba) << "one level has nothing to spread";

    pyramid.Spread(rgba, kWidth, kHeight, 4);
    EXPECT_GE(Red(rgba, 31, 17), 200) << "the spot keeps its own light and gains its glow's";
    // The smallest level reaches well past what the first halving's 4 x 4 box does.
    EXPECT_GT(Red(rgba, 31 - 10, 17), 0);
    EXPECT_GT(Red(rgba, 31, 17), Red(rgba, 31 - 4, 17));
    EXPECT_GT(Red(rgba, 31 - 4, 17), Red(rgba, 31 - 10, 17));
    // As far to the left of the spot as to the right, above as below.
    EXPECT_NEAR(Red(rgba, 30 - 6, 17), Red(rgba, 33 + 6, 17), 1);
    EXPECT_NEAR(Red(rgba, 31, 16 - 6), Red(rgba, 31, 19 + 6), 1);
    EXPECT_EQ(rgba[(static_cast<std::size_t>(17) * kWidth + 31) * 4 + 1], 0) << "red only";
}

}  // namespace
}  // namespace lh
