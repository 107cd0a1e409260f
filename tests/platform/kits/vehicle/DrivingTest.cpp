/*
 * Drives whole trucks in the simulated world and compares times, distances, gears and events with
 * what a real vehicle could do. Build() sets up a rig and lets it settle, and the helpers then
 * measure acceleration and braking frame by frame. The slope tests park a truck on a tilted road
 * instead. Pedals set with Hold() stay pressed over the frames that follow, until a test sets them
 * again.
 */
#include <gmock/gmock.h>

#include <glm/gtc/quaternion.hpp>

#include "VehicleFixture.h"

namespace lh::test {
namespace {

// The rigs of the tests: a solo 8 t tractor, or one with a trailer of the given mass.
struct Rig {
    CarController* truck = nullptr;
    // Null for a solo tractor.
    Trailer* trailer = nullptr;
    // The bodies that must be launched together, the truck's first. The slope tests leave the list
    // empty, so such a rig cannot go through BrakingDistance().
    std::vector<Rigidbody*> bodies;
};

class DrivingTest : public VehicleTest {
  protected:
    Rig Build(float trailerMass) {
        Rig rig;
        rig.truck = &Tractor();
        rig.bodies.push_back(rig.truck->GetComponent<Rigidbody>());
        if (trailerMass > 0) {
            rig.trailer = &HitchedTrailer(*rig.truck, trailerMass);
            rig.bodies.push_back(rig.trailer->GetComponent<Rigidbody>());
        }
        // A second at rest lets the suspension and the coupling settle, so that this movement does
        // not enter the measurements.
        Simulate(1.0);
        return rig;
    }
    // Seconds of full throttle from a standstill to a speed, or -1 if it takes over a minute.
    double TimeTo(CarController& truck, float kmh) {
        Hold(truck, 1);
        for (double time = 0; time < 60; time += step()) {
            Frames(1);
            // The loop variable still holds the time before this frame, so the frame's own length
            // is added.
            if (truck.speed() >= kmh) return time + step();
        }
        return -1;
    }
    // Metres from full braking at a speed to a standstill.
    float BrakingDistance(Rig& rig, float kmh) {
        // With plain automatic gearing the brake pedal selects reverse at a standstill, and the
        // truck would back away at the end of the stop.
        rig.truck->SetSemiAutomaticGear(true);
        // Converts to metres per second, 80 km/h being 22.2, and gives truck and trailer the same
        // speed so that neither pulls on the other at the start.
        Launch(rig.bodies, kmh / 3.6f);
        Hold(*rig.truck, 0, 1);
        const glm::vec3 start = rig.truck->transform().position();
        // The distance counts from the moment the pedal goes down, so the brakes' lag is part of
        // it. The 20 s limit ends the loop if the truck never stops.
        for (double time = 0; time < 20 && rig.truck->speed() > 0.2f; time += step())
            Frames(1);
        return glm::distance(start, rig.truck->transform().position());
    }
};

struct Load {
    const char* name;
    float trailerMass;
    double fastest;  // seconds from 0 to 80 km/h
    double slowest;
    float shortest;  // metres from 80 km/h to a stop
    float longest;
};

class LoadTest : public DrivingTest, public ::testing::WithParamInterface<Load> {};

// 400 kW: a solo tractor reaches 80 km/h in about 9 s, a 28 t rig in about 23 s (gear changes
// included); the bounds leave room for tuning, not for a different vehicle.
TEST_P(LoadTest, ReachesEightyInAPlausibleTime) {
    Ground();
    Rig rig = Build(GetParam().trailerMass);
    const double time = TimeTo(*rig.truck, 80);
    EXPECT_GE(time, GetParam().fastest);
    EXPECT_LE(time, GetParam().slowest);
}

// Air brakes at about 0.6 g after a quarter of a second's lag: some 40 m from 80 km/h.
TEST_P(LoadTest, StopsFromEightyWithinAPlausibleDistance) {
    Ground();
    Rig rig = Build(GetParam().trailerMass);
    const float distance = BrakingDistance(rig, 80);
    EXPECT_GE(distance, GetParam().shortest);
    EXPECT_LE(distance, GetParam().longest);
}

// After the name and the trailer's mass in kilograms come the time bounds in seconds, then the
// distance bounds in metres.
INSTANTIATE_TEST_SUITE_P(Rigs, LoadTest,
                         ::testing::Values(Load{"SoloTractor", 0, 6, 14, 28, 48},
                                           Load{"LoadedRig", 20000, 17, 28, 33, 52}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(DrivingTest, AutomaticGearboxClimbsThroughTheGearsShowingEachChange) {
    Ground();
    Rig rig = Build(20000);
    std::vector<int> gears{rig.truck->currentGear()};
    int frames = 0;
    int changeFrames = 0;
    float speedAtChange = 0;
    Hold(*rig.truck, 1);
    // The frame limit keeps a truck that never gets to 85 km/h from hanging the test; its list of
    // gears would then come out short.
    while (rig.truck->speed() < 85 && frames++ < 3000) {
        // Taken before the frame, so that comparing it with the state afterwards shows the frames
        // on which a change starts and ends.
        const bool wasChanging = rig.truck->changingGear();
        Frames(1);
        if (rig.truck->changingGear()) {
            if (!wasChanging) speedAtChange = rig.truck->speed();
            ++changeFrames;
            // No drive during the change: the rig only rolls on.
            EXPECT_LE(rig.truck->speed(), speedAtChange + 0.3f);
        } else if (wasChanging) {
            EXPECT_NEAR(changeFrames * step(), rig.truck->settings().gearShiftingTime, 0.03);
            changeFrames = 0;
            // Read only once the change is over. Five changes from gear 0 give the six entries
            // expected below.
            gears.push_back(rig.truck->currentGear());
        }
    }
    EXPECT_THAT(gears, ::testing::ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_EQ(rig.truck->direction(), 1);
}

TEST_F(DrivingTest, ManualGearboxOnlyChangesWhenAsked) {
    Ground();
    Rig rig = Build(0);
    rig.truck->SetAutomaticGear(false);
    Hold(*rig.truck, 1);
    Simulate(4);
    EXPECT_EQ(rig.truck->currentGear(), 0);
    // With no upshift the engine runs up to its limiter and stays there, within 60 rpm.
    EXPECT_NEAR(rig.truck->engineRpm(), rig.truck->settings().maxRpm, 60);
    VehicleInputs up;
    up.throttle = 1;
    up.gearShift = 1;
    rig.truck->SetInputs(up);
    // No frame has run since the inputs were set, so the change must start within that call.
    EXPECT_TRUE(rig.truck->changingGear());
    Simulate(rig.truck->settings().gearShiftingTime + 0.05);
    EXPECT_EQ(rig.truck->currentGear(), 1);
    EXPECT_FALSE(rig.truck->changingGear());
}

TEST_F(DrivingTest, BrakePedalAtAStandstillReversesAndGasGoesForwardAgain) {
    Ground();
    Rig rig = Build(0);
    Hold(*rig.truck, 0, 1);
    // Selecting reverse takes a gear change, so the direction is read only after the shifting time
    // and a small margin.
    Simulate(rig.truck->settings().gearShiftingTime + 0.1);
    EXPECT_EQ(rig.truck->direction(), -1);
    EXPECT_EQ(rig.truck->currentGear(), 0);
    const glm::vec3 start = rig.truck->transform().position();
    Simulate(8);
    const Transform& own = rig.truck->transform();
    // The dot product gives the distance along the truck's nose; below -10 means more than 10 m
    // backwards.
    EXPECT_LT(glm::dot(own.position() - start, own.forward()), -10.0f) << "drove backwards";
    EXPECT_LE(rig.truck->speed(), rig.truck->settings().reverseMaxSpeed + 1);
    // The truck is still rolling backwards here, so the three seconds cover stopping, changing
    // direction and pulling away.
    Hold(*rig.truck, 1);
    Simulate(3);
    EXPECT_EQ(rig.truck->direction(), 1);
    EXPECT_GT(glm::dot(rig.truck->GetComponent<Rigidbody>()->velocity(), own.forward()), 0.5f);
}

TEST_F(DrivingTest, SemiAutomaticGearingLeavesTheDirectionToTheDriver) {
    Ground();
    Rig rig = Build(20000);
    rig.truck->SetSemiAutomaticGear(true);
    Hold(*rig.truck, 0, 1);
    Simulate(2);
    EXPECT_EQ(rig.truck->direction(), 1) << "braking does not select reverse";
    // One shift down from first gear selects reverse, which the brake alone did not do in the two
    // seconds before.
    rig.truck->ChangeGear(-1);
    EXPECT_TRUE(rig.truck->changingGear());
    Hold(*rig.truck, 1);
    const glm::vec3 start = rig.truck->transform().position();
    Simulate(6);
    EXPECT_EQ(rig.truck->direction(), -1);
    const Transform& own = rig.truck->transform();
    EXPECT_LT(glm::dot(own.position() - start, own.forward()), -5.0f);
    EXPECT_TRUE(rig.trailer->hitched());
}

TEST_F(DrivingTest, GovernorHoldsTheTopSpeed) {
    Ground();
    Rig rig = Build(0);
    CarSettings settings = rig.truck->settings();
    settings.maxSpeed = 90;
    ASSERT_TRUE(rig.truck->SetSettings(settings).ok());
    // TimeTo() returns -1 when the speed is not reached, so this stops the test before it judges a
    // governor that was never put to work.
    ASSERT_GT(TimeTo(*rig.truck, 85), 0);
    Simulate(15);
    EXPECT_GT(rig.truck->speed(), 86);
    EXPECT_LT(rig.truck->speed(), 91);
}

TEST_F(DrivingTest, EngineToggleStartsAndStopsWithItsEvents) {
    Ground();
    Rig rig = Build(0);
    int started = 0;
    int startSounds = 0;
    int stopped = 0;
    rig.truck->onEngineStarted.AddListener([&] { ++started; });
    rig.truck->onEngineStartSound.AddListener([&] { ++startSounds; });
    rig.truck->onEngineStopped.AddListener([&] { ++stopped; });

    // The call toggles the engine. Its argument marks a rewarded start, which raises the started
    // event but not the sound.
    rig.truck->KillOrStartEngine(false);
    EXPECT_FALSE(rig.truck->engineRunning());
    EXPECT_EQ(stopped, 1);
    Hold(*rig.truck, 1);
    const glm::vec3 parked = rig.truck->transform().position();
    Simulate(3);
    EXPECT_LT(glm::distance(parked, rig.truck->transform().position()), 0.05f)
        << "no drive with the engine off";

    rig.truck->KillOrStartEngine(true);
    EXPECT_TRUE(rig.truck->engineRunning());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(startSounds, 0) << "a rewarded start is silent";
    // Stops and restarts with the ordinary sound, which brings the totals to two starts, one sound
    // and two stops. The throttle is still held from before, so the truck must then drive off by
    // itself.
    rig.truck->KillOrStartEngine(false);
    rig.truck->KillOrStartEngine(false);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(startSounds, 1);
    EXPECT_EQ(stopped, 2);
    Simulate(3);
    EXPECT_GT(rig.truck->speed(), 5);
}

class SlopeTest : public DrivingTest {
  protected:
    // A 4 % road climbing along +z, and a truck on it (facing uphill) settled with the brakes
    // on; returns where it stands.
    glm::vec3 ParkOnSlope(Rig& rig, bool withTrailer) {
        // A negative turn about x lifts the +z end; 4 % is about 2.3 degrees.
        const glm::quat tilt = glm::angleAxis(-std::atan(0.04f), glm::vec3(1, 0, 0));
        GameObject& ground = Ground({0, 0, 0}, {100, 1, 200});
        ground.transform().SetRotation(tilt);
        // Lowers the 1 m thick slab by half its thickness along its own normal, so that the road
        // surface passes through the origin, where the truck stands.
        ground.transform().SetPosition(tilt * glm::vec3(0, -0.5f, 0));
        rig.truck = &Tractor();
        rig.truck->transform().SetRotation(tilt);
        // Set before the first simulated step, so that the truck cannot roll while it settles.
        rig.truck->SetHandbrake(1);
        if (withTrailer) rig.trailer = &HitchedTrailer(*rig.truck);
        Simulate(3);
        return rig.truck->transform().position();
    }
};

TEST_F(SlopeTest, ParkedRigWithTheParkingBrakeOnDoesNotCreep) {
    Rig rig;
    const glm::vec3 parked = ParkOnSlope(rig, true);
    Simulate(20);
    // Rolling freely, the slope's pull of about 0.39 m/s² would carry the rig some 78 m in 20 s,
    // so 1 cm leaves no room for slow creep.
    EXPECT_LT(glm::distance(parked, rig.truck->transform().position()), 0.01f);
}

TEST_F(SlopeTest, ReleasedItRollsBack) {
    Rig rig;
    const glm::vec3 parked = ParkOnSlope(rig, false);
    rig.truck->SetHandbrake(0);
    // With the engine stopped, no drive can hold the truck against the slope.
    rig.truck->KillOrStartEngine(false);
    Simulate(5);
    EXPECT_GT(glm::distance(parked, rig.truck->transform().position()), 1.0f);
}

TEST_F(SlopeTest, WithoutControlTheParkingBrakeHolds) {
    Rig rig;
    const glm::vec3 parked = ParkOnSlope(rig, false);
    // Control is taken away first, so both the release and the throttle after it have to be
    // without effect. An unbraked truck could roll almost 5 m in this time.
    rig.truck->SetCanControl(false);
    rig.truck->SetHandbrake(0);
    Hold(*rig.truck, 1);
    Simulate(5);
    EXPECT_LT(glm::distance(parked, rig.truck->transform().position()), 0.01f);
}

}  // namespace
}  // namespace lh::test
