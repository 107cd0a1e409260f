/*
 * Drives a truck with a hitched trailer through a turn, an emergency stop and a change of brake
 * owner, and checks that the two stay together and upright. The fixture couples the rig on a long
 * ground and offers measures of gap, angle and lean. Tests sample these after each frame and keep
 * the worst value, so a brief failure is not hidden by a good ending. The last test uncouples the
 * trailer and pushes it while it stands.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Autopilot.h"
#include "VehicleFixture.h"

namespace lh::test {
namespace {

class TrailerTest : public VehicleTest {
  protected:
    explicit TrailerTest(float load = 20000.0f) {
        // The ground reaches from z = -400 to 1000 and 400 m to either side, room for the
        // straight, the turn and the way out.
        Ground({0, 0, 300}, {800, 1, 1400});
        truck_ = &Tractor();
        truck_->SetSemiAutomaticGear(true);
        trailer_ = &HitchedTrailer(*truck_, load);
        hitch_ = trailer_->GetComponent<ConfigurableJoint>();
    }

    // How far apart the fifth wheel and the kingpin are, metres.
    float Gap() const {
        return glm::distance(truck_->transform().TransformPoint(kFifthWheel),
                             trailer_->transform().TransformPoint(kKingpin));
    }
    // Degrees between the trailer's heading and the truck's.
    float Articulation() const {
        // Both headings are flattened to the horizontal, so pitch does not count. The result is
        // from 0 to 180 without a side, and the clamp keeps rounding from handing acos a value
        // above 1, which would give NaN.
        const glm::vec3 a = truck_->transform().forward();
        const glm::vec3 b = trailer_->transform().forward();
        return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(glm::vec3(a.x, 0, a.z)),
                                                          glm::normalize(glm::vec3(b.x, 0, b.z))),
                                                 -1.0f, 1.0f)));
    }
    // The y of a unit up vector is the cosine of the lean: 1 is upright and 0.98 is about 11
    // degrees. The smaller of the two is the worse one.
    float LowestUp() const {
        return std::min(truck_->transform().up().y, trailer_->transform().up().y);
    }

    CarController* truck_ = nullptr;
    Trailer* trailer_ = nullptr;
    ConfigurableJoint* hitch_ = nullptr;
};

// Trailers of the lightest and the heaviest load the game hauls.
class TrailerLoadTest : public TrailerTest, public ::testing::WithParamInterface<float> {
  protected:
    // GetParam is static, so it can be called here before the parameter base class has been
    // constructed.
    TrailerLoadTest() : TrailerTest(GetParam()) {}
};

TEST_P(TrailerLoadTest, StaysCoupledAndUprightThroughAQuarterTurnOfFiftyMetresAtSixty) {
    Simulate(1);
    Autopilot driver(Autopilot::QuarterTurn(300, 50, 150), 60);
    float slowestInTurn = 1e9f;
    float widestGap = 0;
    float lowestUp = 1;
    for (int frame = 0; frame < 6000 && !driver.finished(); ++frame) {
        driver.Drive(*truck_);
        Frames(1);
        ASSERT_TRUE(hitch_->formed()) << "let go at frame " << frame;
        widestGap = std::max(widestGap, Gap());
        lowestUp = std::min(lowestUp, LowestUp());
        // A quarter of a circle of radius 50 is about 78.5 m long, so this range covers the turn
        // that follows the 300 m straight.
        if (driver.progress() > 300 && driver.progress() < 300 + 78)
            slowestInTurn = std::min(slowestInTurn, truck_->speed());
    }
    ASSERT_TRUE(driver.finished());
    EXPECT_GT(slowestInTurn, 55) << "took the turn at speed";
    EXPECT_LT(widestGap, 0.05f);
    EXPECT_GT(lowestUp, 0.98f) << "leaned less than 11 degrees";
    EXPECT_GT(truck_->transform().forward().x, 0.98f) << "came out heading along +x";
    EXPECT_LT(Articulation(), 3.0f);
}

TEST_P(TrailerLoadTest, StaysCoupledAndInLineThroughEmergencyBrakingFromEighty) {
    Simulate(1);
    Launch({truck_->GetComponent<Rigidbody>(), trailer_->GetComponent<Rigidbody>()}, 80 / 3.6f);
    Frames(1);
    Hold(*truck_, 0, 1);
    const glm::vec3 start = truck_->transform().position();
    float widestGap = 0;
    float widestAngle = 0;
    while (truck_->speed() > 0.2f) {
        Frames(1);
        ASSERT_TRUE(hitch_->formed());
        widestGap = std::max(widestGap, Gap());
        widestAngle = std::max(widestAngle, Articulation());
        // Also bounds the loop, as a failed ASSERT leaves the test. Stopping from 80 km/h (22.2
        // m/s) within 80 m takes at least about 3.1 m/s2 on average.
        ASSERT_LT(glm::distance(start, truck_->transform().position()), 80.0f);
    }
    EXPECT_LT(widestGap, 0.05f);
    EXPECT_LT(widestAngle, 1.0f) << "no jackknife";
    EXPECT_GT(LowestUp(), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Loads, TrailerLoadTest, ::testing::Values(10000.0f, 25000.0f),
                         [](const auto& instance) {
                             // Turns the load into a test name, such as 25000 into "25t".
                             return std::to_string(static_cast<int>(instance.param / 1000)) + "t";
                         });

// The same rig braking once with the trailer's brakes bound to its own truck and once to a
// truck standing elsewhere with its brakes off: only the first uses the trailer's wheels.
TEST_F(TrailerTest, TrailerBrakesFollowTheTruckTheyAreBoundTo) {
    CarController& other = Tractor({30, 0, 0});
    Simulate(1);
    // One stop from 15 m/s, returning its length in metres. It then releases the brake and waits,
    // so that the next call starts from a settled rig.
    const auto brake = [&] {
        Launch({truck_->GetComponent<Rigidbody>(), trailer_->GetComponent<Rigidbody>()}, 15);
        Frames(1);
        Hold(*truck_, 0, 1);
        const glm::vec3 start = truck_->transform().position();
        while (truck_->speed() > 0.2f)
            Frames(1);
        const float distance = glm::distance(start, truck_->transform().position());
        Hold(*truck_, 0);
        Simulate(2);
        return distance;
    };
    const float together = brake();
    trailer_->SetCarController(&other);
    // The new binding has to reach the wheels themselves, not just the trailer.
    for (const VehicleWheel* wheel : trailer_->wheels())
        ASSERT_EQ(wheel->carController(), &other);
    const float alone = brake();
    EXPECT_GT(alone, together * 1.5f);
}

TEST_F(TrailerTest, AStandingTrailerHoldsOnItsParkingBrake) {
    // Switching the joint off uncouples the trailer while it stays where it is.
    hitch_->SetEnabled(false);
    Simulate(1);
    EXPECT_FALSE(trailer_->hitched());
    Rigidbody& body = *trailer_->GetComponent<Rigidbody>();
    const glm::vec3 parked = trailer_->transform().position();
    for (int frame = 0; frame < 100; ++frame) {
        // The force is added again for each frame to make a steady push. Unresisted, 20 kN would
        // move 20 t at about 1 m/s2, so staying within 5 cm needs the brakes to hold.
        body.AddForce(trailer_->transform().forward() * 20000.0f);
        Frames(1);
    }
    EXPECT_LT(glm::distance(parked, trailer_->transform().position()), 0.05f);
}

}  // namespace
}  // namespace lh::test
