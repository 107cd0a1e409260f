#include <gtest/gtest.h>

#include "platform/kits/rain/StreakTexture.h"
#include "platform/render/Texture.h"

namespace lh {
namespace {

int Covered(const Texture& texture) {
    int count = 0;
    for (std::size_t i = 3; i < texture.pixels().size(); i += 4)
        count += texture.pixels()[i] > 0 ? 1 : 0;
    return count;
}

TEST(StreakTexture, IsMostlyClearWithThinStreaks) {
    const auto texture = MakeStreakTexture("Rain/Streaks", 128, 120, 5);
    const int covered = Covered(*texture);
    const int all = 128 * 128;
    EXPECT_GT(covered, all / 50);
    EXPECT_LT(covered, all / 4);
    EXPECT_EQ(texture->wrap, TextureWrap::Repeat);
}

TEST(StreakTexture, TheSameSeedMakesTheSamePicture) {
    EXPECT_EQ(MakeStreakTexture("a", 64, 40, 9)->pixels(),
              MakeStreakTexture("b", 64, 40, 9)->pixels());
    EXPECT_NE(MakeStreakTexture("a", 64, 40, 9)->pixels(),
              MakeStreakTexture("a", 64, 40, 10)->pixels());
}

// Streaks that run over an edge carry on at the opposite one, so the tiles meet unseen.
TEST(StreakTexture, StreaksWrapRoundTheEdges) {
    const auto texture = MakeStreakTexture("Rain/Streaks", 64, 200, 3);
    int topRow = 0;
    int bottomRow = 0;
    for (int x = 0; x < 64; ++x) {
        topRow += texture->GetPixel(x, 63).a > 0 ? 1 : 0;
        bottomRow += texture->GetPixel(x, 0).a > 0 ? 1 : 0;
    }
    EXPECT_GT(topRow, 0);
    EXPECT_GT(bottomRow, 0);
}

}  // namespace
}  // namespace lh
