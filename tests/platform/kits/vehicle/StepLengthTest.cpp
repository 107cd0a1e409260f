/*
 * Checks that a truck with its trailer behaves alike whether physics runs in normal or in very
 * short steps. One test drives the same programme at both step lengths and compares the
 * measurements. The other changes the step in the middle of braking and watches height, vertical
 * speed and braking for a jolt. Time is counted in simulated seconds, so the shorter step simply
 * needs more frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleFixture.h"

namespace lh::test {
namespace {

constexpr double kGameStep = 0.02;
// A fiftieth of the game step, so the same simulated time takes 50 times as many frames.
constexpr double kSlowMotionStep = 0.0004;

// What a rig does in one short run at a step length.
struct Outcome {
    float restHeight = 0;     // the truck's height standing
    float restPitch = 0;      // sine of the nose-down tilt
    double timeTo30 = 0;      // seconds of full throttle from a standstill to 30 km/h
    float brakingFrom50 = 0;  // metres to a stop
};

class StepLengthTest : public VehicleTest {
  protected:
    // Builds its own ground, truck and trailer and leaves them in the world, so the caller must
    // destroy them before a second run. The measurements are taken in order: at rest, under full
    // throttle, then braking.
    Outcome Drive(double stepLength) {
        Ground();
        SetStep(stepLength);
        CarController& truck = Tractor();
        truck.SetSemiAutomaticGear(true);
        Trailer& trailer = HitchedTrailer(truck);
        Simulate(2);
        Outcome run;
        run.restHeight = truck.transform().position().y;
        run.restPitch = truck.transform().forward().y;
        Hold(truck, 1);
        // The time limit ends the loop for a truck that never reaches 30 km/h. The time is counted
        // in whole steps, so at the game step it is exact to 0.02 s.
        while (truck.speed() < 30 && run.timeTo30 < 30) {
            Frames(1);
            run.timeTo30 += step();
        }
        // Both bodies are set to the same speed, so the hitch is not jerked and the braking run
        // does not depend on how the acceleration ended.
        Launch({truck.GetComponent<Rigidbody>(), trailer.GetComponent<Rigidbody>()}, 50 / 3.6f);
        Frames(1);
        Hold(truck, 0, 1);
        const glm::vec3 start = truck.transform().position();
        while (truck.speed() > 0.2f)
            Frames(1);
        run.brakingFrom50 = glm::distance(start, truck.transform().position());
        return run;
    }
};

TEST_F(StepLengthTest, RigBehavesAlikeAtTheGameStepAndInSlowMotion) {
    const Outcome game = Drive(kGameStep);
    // The second run creates objects with the same names, so the first set is removed and a frame
    // is run before it starts.
    world().Destroy(*world().Find("Truck"));
    world().Destroy(*world().Find("Trailer"));
    world().Destroy(*world().Find("Ground"));
    Frames(1);
    const Outcome slow = Drive(kSlowMotionStep);
    EXPECT_NEAR(slow.restHeight, game.restHeight, 0.002f);
    EXPECT_NEAR(slow.restPitch, game.restPitch, 0.001f);
    EXPECT_NEAR(slow.timeTo30, game.timeTo30, game.timeTo30 * 0.03);
    EXPECT_NEAR(slow.brakingFrom50, game.brakingFrom50, game.brakingFrom50 * 0.03f);
}

class StepSwitchTest : public VehicleTest,
                       public ::testing::WithParamInterface<std::pair<double, double>> {};

// Pausing into slow motion and back happens mid-manoeuvre: the rig must not hop or lurch.
TEST_P(StepSwitchTest, ChangingTheStepWhileBrakingDoesNotMakeTheRigHop) {
    const auto [from, to] = GetParam();
    Ground();
    SetStep(from);
    CarController& truck = Tractor();
    truck.SetSemiAutomaticGear(true);
    Trailer& trailer = HitchedTrailer(truck);
    Rigidbody& body = *truck.GetComponent<Rigidbody>();
    Simulate(2);
    Launch({&body, trailer.GetComponent<Rigidbody>()}, 50 / 3.6f);
    Frames(1);
    Hold(truck, 0, 1);
    // One second of braking from 50 km/h leaves the rig still rolling, with its suspension loaded,
    // when the step changes.
    Simulate(1.0);
    const float height = truck.transform().position().y;
    const float speed = truck.speed();
    SetStep(to);
    float highest = height;
    float lowest = height;
    float fastestRise = 0;
    // A tenth of a second is about 5 frames at the game step and about 250 in slow motion.
    for (double time = 0; time < 0.1; time += step()) {
        Frames(1);
        highest = std::max(highest, truck.transform().position().y);
        lowest = std::min(lowest, truck.transform().position().y);
        // The absolute value is taken, so a sudden drop fails the test as well as a hop.
        fastestRise = std::max(fastestRise, std::abs(body.velocity().y));
    }
    EXPECT_LT(highest - height, 0.005f);
    EXPECT_LT(height - lowest, 0.005f);
    EXPECT_LT(fastestRise, 0.1f);
    EXPECT_LT(truck.speed(), speed) << "still braking";
    // Losing 3 km/h in 0.1 s would be about 8.3 m/s2; brakes that grabbed harder after the switch
    // would exceed it.
    EXPECT_GT(truck.speed(), speed - 3) << "braking as hard as before";
}

INSTANTIATE_TEST_SUITE_P(Steps, StepSwitchTest,
                         ::testing::Values(std::pair{kGameStep, kSlowMotionStep},
                                           std::pair{kSlowMotionStep, kGameStep}),
                         [](const auto& instance) {
                             // The threshold lies between the two step lengths, so the first of
                             // the pair tells the direction of the change.
                             return std::string(instance.param.first > 0.01 ? "IntoSlowMotion"
                                                                            : "BackToGameSpeed");
                         });

}  // namespace
}  // namespace lh::test
