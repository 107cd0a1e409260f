/*
 * Checks the drivetrain's parts one by one, without a world or a truck: the torque curve, the gear
 * advice, the engine with its clutch, and the brake pressure. Most take the default car settings
 * and plain numbers. The engine and the brake keep state between calls, so their tests step them
 * at a fixed length until they settle and only then read the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/kits/vehicle/AirBrake.h"
#include "platform/kits/vehicle/CarSettings.h"
#include "platform/kits/vehicle/Powertrain.h"
#include "platform/kits/vehicle/ShiftSchedule.h"
#include "platform/kits/vehicle/TorqueCurve.h"

namespace lh::test {
namespace {

TEST(TorqueCurveTest, RunsStraightBetweenPointsAndFlatBeyond) {
    const std::vector<glm::vec2> points{{1000, 2000}, {2000, 1000}};
    const TorqueCurve curve(points);
    // Below the first point and above the last the end values hold; halfway between, 1500 is the
    // mean of 2000 and 1000.
    EXPECT_FLOAT_EQ(curve.Evaluate(500), 2000);
    EXPECT_FLOAT_EQ(curve.Evaluate(1500), 1500);
    EXPECT_FLOAT_EQ(curve.Evaluate(2500), 1000);
}

TEST(TorqueCurveTest, DefaultTractorMakesFourHundredKilowatts) {
    const CarSettings settings;
    // The peak holds the power in watts in x and the engine speed it occurs at in y.
    const glm::vec2 peak = TorqueCurve(settings.torqueCurve).PeakPower();
    EXPECT_NEAR(peak.x, 400000.0f, 5000.0f);
    EXPECT_GT(peak.y, 1500.0f);
    EXPECT_LT(peak.y, 2000.0f);
}

// Gears count from 0, so gear 6 is the seventh. The advice is 1 for up, -1 for down and 0 for
// stay.
struct ShiftCase {
    const char* name;
    int gear;
    float shaftRpm;
    float throttle;
    int advice;
};

class ShiftScheduleTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftScheduleTest, AdvisesAsTheEngineSpeedAsks) {
    const CarSettings settings;
    const ShiftCase& c = GetParam();
    EXPECT_EQ(ShiftSchedule(settings).Advise(c.gear, c.shaftRpm, c.throttle), c.advice);
}

// The first three cases bracket the upshift point: at full throttle it lies between 2000 and 2100
// rpm, with a closed throttle at 1400 or below.
INSTANTIATE_TEST_SUITE_P(
    DefaultGearbox, ShiftScheduleTest,
    ::testing::Values(ShiftCase{"FullThrottleHoldsToTheTop", 2, 2000, 1, 0},
                      ShiftCase{"FullThrottleShiftsPastIt", 2, 2100, 1, 1},
                      ShiftCase{"LightThrottleShiftsEarly", 2, 1400, 0, 1},
                      ShiftCase{"NoGearAboveSeventh", 6, 2200, 1, 0},
                      ShiftCase{"LaboursDown", 3, 800, 0.5f, -1},
                      ShiftCase{"FirstStaysFirst", 0, 300, 1, 0},
                      ShiftCase{"CruisingStays", 4, 1200, 0.3f, 0},
                      // Shifting down from here would land above the light-throttle upshift.
                      ShiftCase{"NoDownshiftThatWouldShiftBack", 1, 848, 0, 0}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(PowertrainTest, PullsAwayOnASlippingClutch) {
    const CarSettings settings;
    Powertrain engine;
    // The wheels stand still, so the shaft does not turn and the engine can only keep its speed if
    // the clutch slips.
    PowertrainDemand demand{.throttle = 1,
                            .ratio = 9.5f * 3.0f,
                            .engaged = true,
                            .rimSpeed = 0,
                            .wheelRadius = 0.52f,
                            .running = true};
    PowertrainForces forces;
    for (int i = 0; i < 50; ++i)
        forces = engine.Step(settings, demand, 0.02f);
    EXPECT_NEAR(engine.rpm(), settings.clutchRpm, 1.0f);
    // With a ratio of 28.5 and a 0.52 m wheel, 100 kN at the rim takes about 1825 N m from the
    // engine.
    EXPECT_GT(forces.drive, 100000.0f);
    EXPECT_EQ(forces.engineBrake, 0.0f);
}

TEST(PowertrainTest, GivesNothingWithoutAGearOrARunningEngine) {
    const CarSettings settings;
    // Each pass lacks exactly one thing: first the gear, with the engine running, then the engine,
    // with a gear in.
    for (const bool engaged : {false, true}) {
        Powertrain engine;
        PowertrainDemand demand{.throttle = 1,
                                .ratio = 9.0f,
                                .engaged = engaged,
                                .rimSpeed = 5,
                                .wheelRadius = 0.52f,
                                .running = !engaged};
        const PowertrainForces forces = engine.Step(settings, demand, 0.02f);
        EXPECT_EQ(forces.drive, 0.0f);
        EXPECT_EQ(forces.engineBrake, 0.0f);
    }
}

TEST(PowertrainTest, ClosedThrottleBrakesWithTheEngine) {
    const CarSettings settings;
    Powertrain engine;
    PowertrainDemand demand{.throttle = 0,
                            .ratio = 3.0f * 3.0f,
                            .engaged = true,
                            .rimSpeed = 15,
                            .wheelRadius = 0.52f,
                            .running = true};
    PowertrainForces forces;
    for (int i = 0; i < 50; ++i)
        forces = engine.Step(settings, demand, 0.02f);
    // At 15 m/s the 0.52 m wheel and the ratio of 9 turn the shaft at about 2480 rpm; with the
    // clutch closed the engine has to settle at that speed.
    EXPECT_NEAR(engine.rpm(), engine.shaftRpm(), 1.0f);
    EXPECT_EQ(forces.drive, 0.0f);
    EXPECT_GT(forces.engineBrake, 1000.0f);
}

TEST(PowertrainTest, LimiterCutsTheTorqueAtMaximumRpm) {
    const CarSettings settings;
    Powertrain engine;
    // Works back from engine speed to rim speed: 5 % over the maximum, turned into radians per
    // second, times the wheel radius, divided by the overall ratio. The throttle stays fully open,
    // so a drive of zero can only come from the limiter.
    const float rimSpeed = settings.maxRpm * 1.05f / 60.0f * 2 * 3.14159f * 0.52f / (9.5f * 3.0f);
    PowertrainDemand demand{.throttle = 1,
                            .ratio = 9.5f * 3.0f,
                            .engaged = true,
                            .rimSpeed = rimSpeed,
                            .wheelRadius = 0.52f,
                            .running = true};
    PowertrainForces forces;
    for (int i = 0; i < 50; ++i)
        forces = engine.Step(settings, demand, 0.02f);
    EXPECT_EQ(forces.drive, 0.0f);
}

// Seconds until the pressure reaches 90 % of a full application, at a step length.
double TimeToNinetyPercent(float step) {
    AirBrake brake;
    double time = 0;
    // The step that crosses 0.9 is not counted, so the result can be up to one step short. The
    // tolerance of 0.021 covers that for the 0.02 s step.
    while (brake.Step(1, 0.25f, 0.35f, step) < 0.9f)
        time += step;
    return time;
}

TEST(AirBrakeTest, BuildsPressureWithALagThatIgnoresTheStep) {
    const double coarse = TimeToNinetyPercent(0.02f);
    const double fine = TimeToNinetyPercent(0.0004f);
    // A first-order lag reaches 90 % when exp(-t / 0.25) = 0.1, which is at 0.25 * ln 10, about
    // 0.576 s.
    EXPECT_NEAR(coarse, 0.25 * std::log(10.0), 0.021);
    EXPECT_NEAR(fine, coarse, 0.021);
}

TEST(AirBrakeTest, ReleasesOverTheReleaseTime) {
    AirBrake brake;
    // Two seconds are eight apply times, so the release starts from practically full pressure.
    for (int i = 0; i < 100; ++i)
        brake.Step(1, 0.25f, 0.35f, 0.02f);
    // Integer division makes this 17 steps, or 0.34 s, just under the release time of 0.35 s. The
    // pressure should then be about 0.38, within the tolerance around exp(-1), 0.37.
    for (int i = 0; i < 35 / 2; ++i)
        brake.Step(0, 0.25f, 0.35f, 0.02f);
    EXPECT_NEAR(brake.pressure(), std::exp(-1.0f), 0.03f);
}

}  // namespace
}  // namespace lh::test
