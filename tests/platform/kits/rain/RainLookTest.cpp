/*
 * Checks the mapping from one rain strength to layer opacity, fall speed, sound volume and road
 * wetness. A table fixes exact results, including those for values out of range; a sweep then
 * checks that nothing decreases as the strength grows. The last test compares the fall speeds of
 * the layers with each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/kits/rain/RainLook.h"

namespace lh {
namespace {

struct LookCase {
    float intensity;
    float clamped;
    bool visible;
    // Which layers show: far, middle, near.
    bool far, middle, near;
    // The expected volumes are the square root of the clamped strength: 0.1 gives 0.3162.
    float volume;
    // The expected values fit a smoothstep that is complete at 0.6: a strength of 0.3 is half way,
    // t = 0.5, and 3t² - 2t³ gives 0.5.
    float wetness;
};

class RainLookMapping : public ::testing::TestWithParam<LookCase> {};

TEST_P(RainLookMapping, MapsTheStrengthOntoStreaksSoundAndWetness) {
    const LookCase c = GetParam();
    const RainLook look = RainLookFor(c.intensity);
    EXPECT_FLOAT_EQ(look.intensity, c.clamped);
    EXPECT_EQ(look.visible, c.visible);
    EXPECT_EQ(look.layerAlpha[0] > 0, c.far);
    EXPECT_EQ(look.layerAlpha[1] > 0, c.middle);
    EXPECT_EQ(look.layerAlpha[2] > 0, c.near);
    EXPECT_NEAR(look.volume, c.volume, 1e-4f);
    EXPECT_NEAR(look.wetness, c.wetness, 1e-4f);
}

// NaN compares false with everything, so an ordinary clamp would hand it back unchanged; the table
// expects it to count as no rain.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Strengths, RainLookMapping,
    ::testing::Values(LookCase{0.0f, 0.0f, false, false, false, false, 0.0f, 0.0f},
                      // A drizzle: far streaks only, already a wet road.
                      LookCase{0.1f, 0.1f, true, true, false, false, 0.3162f, 0.0741f},
                      LookCase{0.3f, 0.3f, true, true, true, false, 0.5477f, 0.5f},
                      LookCase{0.5f, 0.5f, true, true, true, false, 0.7071f, 0.9259f},
                      LookCase{0.6f, 0.6f, true, true, true, true, 0.7746f, 1.0f},
                      LookCase{1.0f, 1.0f, true, true, true, true, 1.0f, 1.0f},
                      // Out of range and broken values are clamped, never passed on.
                      LookCase{-0.5f, 0.0f, false, false, false, false, 0.0f, 0.0f},
                      LookCase{3.0f, 1.0f, true, true, true, true, 1.0f, 1.0f},
                      LookCase{kNaN, 0.0f, false, false, false, false, 0.0f, 0.0f},
                      LookCase{kInf, 1.0f, true, true, true, true, 1.0f, 1.0f},
                      LookCase{-kInf, 0.0f, false, false, false, false, 0.0f, 0.0f}));

TEST(RainLook, HeavierRainNeverLooksOrSoundsLighter) {
    RainLook previous = RainLookFor(0.0f);
    for (int step = 1; step <= 100; ++step) {
        const RainLook look = RainLookFor(static_cast<float>(step) / 100.0f);
        for (int k = 0; k < RainLook::kLayers; ++k) {
            // Equal is allowed, because a value may reach its limit early: wetness is already 1 at
            // a strength of 0.6.
            EXPECT_GE(look.layerAlpha[k], previous.layerAlpha[k]) << step;
            EXPECT_GE(look.fallSpeed[k], previous.fallSpeed[k]) << step;
            EXPECT_LE(look.layerAlpha[k], 1.0f);
        }
        EXPECT_GE(look.volume, previous.volume) << step;
        EXPECT_GE(look.wetness, previous.wetness) << step;
        previous = look;
    }
}

TEST(RainLook, NearStreaksFallFasterThanFarOnes) {
    const RainLook look = RainLookFor(0.8f);
    EXPECT_LT(look.fallSpeed[0], look.fallSpeed[1]);
    EXPECT_LT(look.fallSpeed[1], look.fallSpeed[2]);
}

}  // namespace
}  // namespace lh
