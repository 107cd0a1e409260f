/*
 * Checks the arithmetic behind the pedals, button steering, tilt steering and the extra camera
 * distance for a trailer. The functions under test take their state as arguments and return the
 * new value, so no engine or scene is needed.
 */
#include <gtest/gtest.h>

#include "vehicle/controls/CameraMouseOrbit.h"
#include "vehicle/controls/MobileButtons.h"
#include "vehicle/controls/SchemeSteering.h"

namespace lh {
namespace {

constexpr float kStep = 0.02f;

TEST(PedalTest, HeldGasRisesAndReleasedFallsWithGravity) {
    // Held gas gains 0.75 x 0.02 = 0.015 a step, and released gas loses 1.5 x 0.02 = 0.03. The
    // last two cases would reach 1.015 and -0.02 and are held at 1 and 0.
    EXPECT_FLOAT_EQ(MobileButtons::Pressing(0.0f, true, kStep, 0.75f, 1.5f), 0.015f);
    EXPECT_FLOAT_EQ(MobileButtons::Pressing(0.5f, false, kStep, 0.75f, 1.5f), 0.47f);
    EXPECT_FLOAT_EQ(MobileButtons::Pressing(0.995f, true, kStep, 1.0f, 1.5f), 1.0f);
    EXPECT_FLOAT_EQ(MobileButtons::Pressing(0.01f, false, kStep, 1.0f, 1.5f), 0.0f);
}

TEST(ButtonSteeringTest, HeldAndReleasedRatesAtSensitivityZero) {
    const float rate = ButtonSteerRate(0.0f);
    EXPECT_NEAR(StepSteerButton(0.0f, true, rate, kStep), 0.0091f, 1e-6f);
    EXPECT_NEAR(0.5f - StepSteerButton(0.5f, false, rate, kStep), 0.0171f, 1e-6f);
    // One release step is 0.0171, more than the 0.01 left, so the value stops at zero and does not
    // swing to the other side.
    EXPECT_FLOAT_EQ(StepSteerButton(0.01f, false, rate, kStep), 0.0f);
}

struct TiltCase {
    float tilt;
    float wanted;  // what a full-factor frame steers to
};

class TiltTest : public ::testing::TestWithParam<TiltCase> {};

TEST_P(TiltTest, SmallTiltsAreDeadAndLargeOnesAmplified) {
    // A frame of 1/6 s takes the whole way to the wanted value.
    EXPECT_NEAR(StepTilt(0.0f, GetParam().tilt, 0.0f, 1.0f / 6.0f), GetParam().wanted, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TiltTest,
                         ::testing::Values(TiltCase{0.015f, 0.0f}, TiltCase{-0.019f, 0.0f},
                                           TiltCase{0.1f, 0.1f * (1.0f + 1.53f)},
                                           TiltCase{-0.1f, -0.1f * (1.0f + 1.53f)},
                                           TiltCase{0.3f, 1.0f}));

TEST(TiltTest, ThreeTenthsIsAmplifiedByFourPointFiveThree) {
    // At a frame of 0.01 s the value moves 6 % of the way: 0.3 x 4.53 x 0.06.
    EXPECT_NEAR(StepTilt(0.0f, 0.3f, 0.0f, 0.01f), 0.3f * 4.53f * 0.06f, 1e-5f);
}

struct TrailerViewCase {
    float degrees;
    float extra;
};

class TrailerDistanceTest : public ::testing::TestWithParam<TrailerViewCase> {};

// Angles repeat with the full turn, so 360 and 720 give the same 12 as 0, and -90 the same 0 as
// 270.
TEST_P(TrailerDistanceTest, AlongTheRigAddsMostAndFromTheSideNothing) {
    EXPECT_NEAR(CameraMouseOrbit::TrailerDistance(GetParam().degrees, 15.0f), GetParam().extra,
                1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrailerDistanceTest,
    ::testing::Values(TrailerViewCase{0.0f, 12.0f}, TrailerViewCase{90.0f, 0.0f},
                      TrailerViewCase{270.0f, 0.0f}, TrailerViewCase{-90.0f, 0.0f},
                      TrailerViewCase{360.0f, 12.0f}, TrailerViewCase{25.714285f, 7.5f},
                      TrailerViewCase{-5.0f, 12.0f}, TrailerViewCase{720.0f, 12.0f}));

}  // namespace
}  // namespace lh
