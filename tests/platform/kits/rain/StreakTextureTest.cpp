/*
 * Checks the opacity of a small generated streak image: faint at the borders, strongest in the
 * middle and mirrored left to right.
 */
#include <gtest/gtest.h>

#include "platform/kits/rain/StreakTexture.h"
#include "platform/render/Texture.h"

namespace lh {
namespace {

// Every streak is a quad of its own: an edge that is not clear would draw its outline.
TEST(StreakTexture, IsClearAlongEveryEdge) {
    const auto texture = MakeStreakTexture("Rain/Streaks", 8, 64);
    for (int y = 0; y < 64; ++y) {
        EXPECT_LT(texture->GetPixel(0, y).a, 0.05f) << y;
        EXPECT_LT(texture->GetPixel(7, y).a, 0.05f) << y;
    }
    // The two ends get a looser limit than the sides, 0.3 against 0.05.
    for (int x = 0; x < 8; ++x) {
        EXPECT_LT(texture->GetPixel(x, 0).a, 0.3f) << x;
        EXPECT_LT(texture->GetPixel(x, 63).a, 0.3f) << x;
    }
    EXPECT_EQ(texture->wrap, TextureWrap::Clamp);
}

TEST(StreakTexture, IsBrightestDownTheMiddleAndTheSameOnBothSides) {
    const auto texture = MakeStreakTexture("Rain/Streaks", 8, 64);
    EXPECT_GT(texture->GetPixel(3, 28).a, 0.8f);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Column 0 is compared with 7 and 3 with 4, so the rising check below needs only the
            // left half.
            EXPECT_FLOAT_EQ(texture->GetPixel(x, y).a, texture->GetPixel(7 - x, y).a);
            if (x > 0) {
                EXPECT_GE(texture->GetPixel(x, y).a, texture->GetPixel(x - 1, y).a);
            }
        }
    }
}

}  // namespace
}  // namespace lh
