/*
 * Tests the tyre model by itself, with no world or vehicle. Load, speeds, drive and brake limit go
 * in with a time step, and the forces come out. A tyre keeps its deflection between steps, so the
 * tests step one object repeatedly and use a new one where a fresh start matters. They cover the
 * grip limit, holding against a push, cornering force and lifting off the ground.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/kits/vehicle/Tyre.h"

namespace lh::test {
namespace {

constexpr float kLoad = 30000.0f;
constexpr float kGravity = 9.81f;

struct CircleCase {
    const char* name;
    float longSpeed;
    float latSpeed;
    float drive;
    float brakeLimit;
};

class FrictionCircleTest : public ::testing::TestWithParam<CircleCase> {};

TEST_P(FrictionCircleTest, NeverPushesPastTheGripOfTheLoad) {
    const CircleCase& c = GetParam();
    // The same tyre is stepped throughout, so the limit is checked while the force builds up as
    // well as once it has settled.
    Tyre tyre;
    TyreInput input{.load = kLoad,
                    .friction = 0.9f,
                    .longSpeed = c.longSpeed,
                    .latSpeed = c.latSpeed,
                    .drive = c.drive,
                    .brakeLimit = c.brakeLimit};
    for (int step = 0; step < 100; ++step) {
        const TyreForces forces = tyre.Step(input, 0.02f);
        // The grip is 0.9 * 30000 = 27000 N for both directions combined; the last factor allows
        // for rounding.
        ASSERT_LE(std::hypot(forces.longitudinal, forces.lateral), 0.9f * kLoad * 1.0001f);
    }
}

// A drive of 60000 and brakes of 80000 each exceed the grip alone. The last case brakes with
// 20000, within the grip, so what it tests is the sum with the side force.
INSTANTIATE_TEST_SUITE_P(Loads, FrictionCircleTest,
                         ::testing::Values(CircleCase{"Skidding", 20, 8, 0, 0},
                                           CircleCase{"WheelspinInACurve", 10, 3, 60000, 0},
                                           CircleCase{"LockedBrakes", 25, 0, 0, 80000},
                                           CircleCase{"BrakingInACurve", 20, 2, 0, 20000}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A point mass of the load's share on one braked tyre, pushed with a steady force: how far it
// has gone after some seconds. The rubber gives a centimetre or so; it must not keep going.
float Drift(float push, float brakeLimit, float step, float seconds) {
    Tyre tyre;
    const float mass = kLoad / kGravity;
    float speed = 0;
    float position = 0;
    for (float time = 0; time < seconds; time += step) {
        const TyreForces forces = tyre.Step(
            {.load = kLoad, .friction = 0.9f, .longSpeed = speed, .brakeLimit = brakeLimit}, step);
        // The speed is updated before the position. The mass is 30000 / 9.81, about 3058 kg, and
        // the tyre's force already carries its own sign, so it is added to the push.
        speed += (push + forces.longitudinal) / mass * step;
        position += speed * step;
    }
    return position;
}

TEST(TyreTest, ABrakedTyreHoldsASteadyPushWithoutCreeping) {
    for (const float step : {0.02f, 0.0004f}) {
        const float early = Drift(5000, 20000, step, 2);
        const float late = Drift(5000, 20000, step, 10);
        EXPECT_LT(std::abs(late), 0.02f) << "step " << step;
        // Eight more seconds may add no more than 0.1 mm. A small steady creep could pass the 2 cm
        // limit but not this one.
        EXPECT_NEAR(late, early, 1e-4f) << "step " << step;
    }
}

TEST(TyreTest, APushPastTheBrakesSlides) {
    // The push beats the brakes by 5000 N, about 1.6 m/s2 or some 3.3 m in two seconds. At 25000 N
    // it stays below the grip of 27000, so it is the brakes that give way.
    EXPECT_GT(Drift(25000, 20000, 0.02f, 2), 1.0f);
}

TEST(TyreTest, CorneringForceGrowsWithSlipAndOpposesIt) {
    // A tyre rolling at 20 m/s with a small slip angle settles to a side force near ten times
    // the load per radian.
    for (const float slip : {0.01f, 0.02f}) {
        // A new tyre for each angle, so no deflection carries over from the last one.
        Tyre tyre;
        TyreForces forces;
        for (int step = 0; step < 200; ++step) {
            forces = tyre.Step(
                {.load = kLoad, .friction = 0.9f, .longSpeed = 20, .latSpeed = 20 * std::tan(slip)},
                0.02f);
        }
        EXPECT_LT(forces.lateral, 0.0f);
        // At 0.02 radians this is about 5900 N, far below the 27000 N of grip, so the tyre must
        // not report sliding.
        EXPECT_NEAR(-forces.lateral / (kLoad * slip), 9.8f, 0.6f) << "slip " << slip;
        EXPECT_FALSE(forces.sliding);
    }
}

TEST(TyreTest, OffTheGroundItSpringsBack) {
    Tyre tyre;
    tyre.Step(
        {.load = kLoad, .friction = 0.9f, .longSpeed = 0.5f, .latSpeed = 0.5f, .brakeLimit = 10000},
        0.02f);
    ASSERT_NE(tyre.latDeflection(), 0.0f);
    // A single step without load must clear the deflection in both directions completely, even
    // though the tyre still moves sideways.
    const TyreForces forces = tyre.Step({.load = 0, .latSpeed = 0.5f}, 0.02f);
    EXPECT_EQ(forces.lateral, 0.0f);
    EXPECT_EQ(tyre.latDeflection(), 0.0f);
    EXPECT_EQ(tyre.longDeflection(), 0.0f);
}

}  // namespace
}  // namespace lh::test
