/*
 * Checks the fuel gauge's formula first by itself, against a table of known readings, and then on
 * a truck. The truck test recomputes the reading from the truck's own state after every frame and
 * expects the same number.
 */
#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "platform/kits/vehicle/FuelConsumption.h"

namespace lh::test {
namespace {

struct FuelCase {
    const char* name;
    FuelTuning tuning;
    float speed;
    float rpm;
    float throttle;
    double expected;
};

class FuelTableTest : public ::testing::TestWithParam<FuelCase> {};

// Worked out by hand from the gauge's formula, in double precision.
TEST_P(FuelTableTest, MatchesTheGaugeFormula) {
    const FuelCase& c = GetParam();
    const float reading = FuelConsumption(c.tuning, c.speed, c.rpm, c.throttle);
    // The tolerance is relative, as the readings are only millionths. It would shrink to nothing
    // at zero, so zero is compared exactly.
    if (c.expected == 0) {
        EXPECT_EQ(reading, 0.0f);
    } else {
        EXPECT_NEAR(reading, c.expected, c.expected * 1e-5);
    }
}

// Empty braces take the default tuning. The first cases sit on both sides of 1 km/h: at 1 the
// reading is zero, at 1.5 it is the highest in the table.
INSTANTIATE_TEST_SUITE_P(
    Readings, FuelTableTest,
    ::testing::Values(
        FuelCase{"Standing", {}, 0, 600, 0, 0}, FuelCase{"AtOneKmhNothing", {}, 1, 1500, 1, 0},
        FuelCase{"JustAboveOneKmh", {}, 1.5f, 1000, 0.2f, 1.6146195609490368e-05},
        FuelCase{"CrawlUsesTheFiftyFactor", {}, 20, 1200, 0.5f, 3.6328940121353324e-06},
        FuelCase{"AtFifty", {}, 50, 1400, 1, 3.390701077992977e-06},
        FuelCase{"Cruising", {}, 80, 1300, 0.6f, 3.022567818096597e-06},
        FuelCase{"AtReferenceSpeed", {}, 130, 1800, 1, 1.1334629317862238e-05},
        FuelCase{"CoastingBurnsNothing", {}, 90, 1500, 0, 0},
        FuelCase{"OwnTuning", {100, 4.0f, 3000}, 100, 1600, 0.8f, 8.99666139518538e-06}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(FuelConsumptionTest, CrawlingBurnsMorePerKilometreThanFifty) {
    const FuelTuning tuning;
    // Engine speed and throttle are the same on both sides, so only the road speed can make the
    // difference.
    EXPECT_GT(FuelConsumption(tuning, 20, 1200, 0.5f), FuelConsumption(tuning, 50, 1200, 0.5f));
}

using FuelReadingTest = VehicleTest;

// The reading is the truck's own speed, engine speed and throttle through the formula, with
// the truck's tuning, refreshed every frame.
TEST_F(FuelReadingTest, FollowsTheTruckEveryFrame) {
    Ground();
    CarController& truck = Tractor();
    CarSettings settings = truck.settings();
    // Differs from the default tuning, so a truck that ignored its own settings would fail the
    // comparison.
    settings.fuel = {110, 5.0f, 2500};
    ASSERT_TRUE(truck.SetSettings(settings).ok());
    Simulate(1.0);
    EXPECT_EQ(truck.fuelConsumption(), 0.0f) << "idling at a standstill";
    Hold(truck, 0.8f);
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        // Speed and engine speed are read after the frame, so a reading left over from the frame
        // before would not match while the truck accelerates.
        ASSERT_FLOAT_EQ(truck.fuelConsumption(),
                        FuelConsumption(settings.fuel, truck.speed(), truck.engineRpm(), 0.8f));
    }
    // Rules out a match in which both sides were zero all along.
    EXPECT_GT(truck.fuelConsumption(), 0.0f);
}

}  // namespace
}  // namespace lh::test
