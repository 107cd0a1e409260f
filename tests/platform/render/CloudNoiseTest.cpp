#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/render/CloudNoise.h"

namespace lh {
namespace {

constexpr int kSize = 128;
constexpr int kCells = 8;

int At(const std::vector<std::uint8_t>& noise, int x, int y) {
    return noise[static_cast<std::size_t>(y) * kSize + x];
}

TEST(CloudNoiseTest, RepeatsWithoutASeam) {
    const std::vector<std::uint8_t> noise = MakeCloudNoise(kSize, kCells);
    ASSERT_EQ(noise.size(), static_cast<std::size_t>(kSize * kSize));
    // Across the edges (last column to the first, top row to the bottom) the pattern steps no
    // further than it does between any two neighbours inside.
    int inside = 0, seam = 0;
    for (int a = 0; a < kSize; ++a) {
        for (int b = 0; b + 1 < kSize; ++b) {
            inside = std::max({inside, std::abs(At(noise, b, a) - At(noise, b + 1, a)),
                               std::abs(At(noise, a, b) - At(noise, a, b + 1))});
        }
        seam = std::max({seam, std::abs(At(noise, kSize - 1, a) - At(noise, 0, a)),
                         std::abs(At(noise, a, kSize - 1) - At(noise, a, 0))});
    }
    EXPECT_GT(inside, 0);
    EXPECT_LE(seam, inside);
}

TEST(CloudNoiseTest, SpansClearSkyToThickCloud) {
    const std::vector<std::uint8_t> noise = MakeCloudNoise(kSize, kCells);
    const auto [low, high] = std::minmax_element(noise.begin(), noise.end());
    // The sky's coverage threshold moves over the whole range: both ends must be there.
    EXPECT_LT(*low, 64);
    EXPECT_GT(*high, 191);
    double sum = 0;
    for (const std::uint8_t v : noise)
        sum += v;
    EXPECT_NEAR(sum / static_cast<double>(noise.size()), 127.5, 25.0);
    EXPECT_EQ(noise, MakeCloudNoise(kSize, kCells));
}

TEST(CloudNoiseTest, NoPictureForNoSize) {
    EXPECT_TRUE(MakeCloudNoise(0, kCells).empty());
    EXPECT_TRUE(MakeCloudNoise(kSize, 0).empty());
}

}  // namespace
}  // namespace lh
