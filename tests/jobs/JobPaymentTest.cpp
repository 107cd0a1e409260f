/*
 * Checks how a finished job turns into money and experience. ComputePayment splits the outcome
 * into reward, parking bonus, damage deduction and totals, while AddExperience turns gained points
 * into a new level and a remainder. The two are tested apart: the gains given to AddExperience are
 * literals, not results of ComputePayment.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "jobs/JobPayment.h"

namespace lh {
namespace {

TEST(JobPayment, ParkingBonusDamageDeductionAndExperience) {
    struct Row {
        float reward, condition;
        bool autoPark;
        float park, damage, total, totalXp;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Row& r : {
             // Damage costs a fifth of the reward times the lost condition: 1000 x 0.2 x (1 - 0.8)
             // = 40. The experience fits reward / 6 + damage / 3 + parkXp, here 166.667 - 13.333 +
             // 100 = 253.333. Condition is held to 0..1, and NaN counts as 0, the full deduction.
             Row{1000, 0.8f, false, 100, -40, 1060, 253.333f},
             Row{1000, 0.8f, true, 0, -40, 960, 153.333f},
             Row{1000, 1.0f, false, 100, 0, 1100, 266.667f},
             Row{1000, 1.5f, true, 0, 0, 1000, 166.667f},
             Row{1000, 0.0f, false, 100, -200, 900, 200.0f},
             Row{1000, -0.5f, false, 100, -200, 900, 200.0f},
             Row{1000, nan, true, 0, -200, 800, 100.0f},
             Row{2345.67f, 0.874f, false, 100, -59.11f, 2386.56f, 471.238f},
             Row{0, 0.5f, false, 100, 0, 100, 100.0f},
             Row{-50, 1.0f, true, 0, 0, 0, 0.0f},
         }) {
        const JobPayment pay = ComputePayment(r.reward, r.condition, r.autoPark);
        const std::string what = ::testing::PrintToString(r.reward) + " at " +
                                 ::testing::PrintToString(r.condition) +
                                 (r.autoPark ? " auto" : " hand");
        EXPECT_FLOAT_EQ(pay.park, r.park) << what;
        EXPECT_NEAR(pay.damage, r.damage, 0.001f) << what;
        EXPECT_NEAR(pay.total, r.total, 0.001f) << what;
        EXPECT_NEAR(pay.totalXp, r.totalXp, 0.01f) << what;
        // The parts must add up to the total within about a cent. For the reward of -50 this also
        // requires pay.reward to come back as 0.
        EXPECT_NEAR(pay.total, pay.park + pay.reward + pay.damage, 0.011f) << what;
        EXPECT_GE(pay.total, 0) << what;
        EXPECT_FLOAT_EQ(pay.parkXp, r.park) << what;
    }
}

TEST(JobPayment, AmountsAreWholeCents) {
    const JobPayment pay = ComputePayment(1234.5678f, 0.3333f, false);
    for (float amount : {pay.reward, pay.damage, pay.total}) {
        const double cents = static_cast<double>(amount) * 100.0;
        // Floats near 1234.57 lie about 0.00012 apart, so even a correctly rounded amount is
        // slightly off a whole cent once multiplied by 100.
        EXPECT_NEAR(cents, std::round(cents), 0.02) << amount;
    }
}

TEST(AddExperience, RaisesLevelsWithTheThresholdOfTheLevelBeforeTheJob) {
    struct Row {
        int level, xp;
        float gained;
        int newLevel, newXp, raised;
    };
    for (const Row& r : {
             // 900 + 253.33 loses its fraction to give 1153; level 1 takes 1000, leaving 153. The
             // next row takes 1000 twice, the threshold of the starting level, although level 2 is
             // passed on the way.
             Row{1, 900, 253.33f, 2, 153, 1},
             Row{1, 0, 2500.0f, 3, 500, 2},
             Row{1, 0, 999.9f, 1, 999, 0},
             Row{1, 0, 1000.0f, 2, 0, 1},
             Row{2, 100, 50.0f, 2, 150, 0},
             Row{10, 2799, 1.0f, 11, 0, 1},
             Row{0, 0, 1100.0f, 2, 100, 1},
             Row{3, -20, 10.0f, 3, 10, 0},
             Row{1, 0, -30.0f, 1, 0, 0},
             Row{1, 0, std::numeric_limits<float>::infinity(), 1, 0, 0},
         }) {
        const LevelProgress after = AddExperience(r.level, r.xp, r.gained);
        EXPECT_EQ(after.level, r.newLevel) << r.level << "/" << r.xp << " + " << r.gained;
        EXPECT_EQ(after.xp, r.newXp) << r.level << "/" << r.xp << " + " << r.gained;
        EXPECT_EQ(after.levelsRaised, r.raised) << r.level << "/" << r.xp << " + " << r.gained;
    }
}

}  // namespace
}  // namespace lh
