/*
 * Checks with simulated frames that the tilt reaches full lean in 0.3 seconds, returns level in
 * the same time and needs 0.6 seconds to swing from one side to the other.
 */
#include <gtest/gtest.h>

#include "platform/input/TiltEaser.h"

namespace lh {
namespace {

constexpr float kFull = TiltEaser::kMaximumTilt;

// Splits the time into equal frames, so 0.15 seconds over the default six gives steps of 0.025.
void Hold(TiltEaser& tilt, int direction, double seconds, int frames = 6) {
    for (int i = 0; i < frames; ++i) {
        tilt.Update(direction, seconds / frames);
    }
}

TEST(TiltEaser, LeansOverInAThirdOfASecondEasingInAndOut) {
    TiltEaser tilt;
    Hold(tilt, 1, 0.03, 1);
    const float early = tilt.value();
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, kFull * 0.1f) << "starts gently";
    // Together with the first frame this makes 0.15 seconds, half of the 0.3 that a full lean
    // takes.
    Hold(tilt, 1, 0.12, 4);
    EXPECT_NEAR(tilt.value(), kFull / 2, 1e-4f) << "half way at half the time";
    Hold(tilt, 1, 0.15);
    EXPECT_NEAR(tilt.value(), kFull, 1e-5f);
    Hold(tilt, 1, 1.0);
    EXPECT_FLOAT_EQ(tilt.value(), kFull) << "and stays there";
}

TEST(TiltEaser, ComesBackLevelWhenLetGo) {
    TiltEaser tilt;
    Hold(tilt, -1, 1.0);
    EXPECT_FLOAT_EQ(tilt.value(), -kFull);
    Hold(tilt, 0, 0.15);
    EXPECT_NEAR(tilt.value(), -kFull / 2, 1e-4f);
    Hold(tilt, 0, 0.15);
    EXPECT_NEAR(tilt.value(), 0.0f, 1e-5f);
}

TEST(TiltEaser, SwingsThroughLevelToTheOtherSide) {
    TiltEaser tilt;
    Hold(tilt, 1, 1.0);
    // Level is only the half way point here: the same held direction needs another 0.3 seconds to
    // reach the far side.
    Hold(tilt, -1, 0.3);
    EXPECT_NEAR(tilt.value(), 0.0f, 1e-5f);
    Hold(tilt, -1, 0.3);
    EXPECT_NEAR(tilt.value(), -kFull, 1e-5f);
}

TEST(TiltEaser, AFrameWithNoTimeChangesNothing) {
    TiltEaser tilt;
    Hold(tilt, 1, 0.1);
    const float before = tilt.value();
    tilt.Update(-1, 0.0);
    EXPECT_EQ(tilt.value(), before);
}

}  // namespace
}  // namespace lh
