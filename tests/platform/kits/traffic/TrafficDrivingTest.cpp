// Traffic on a road loop: lanes, following, signals and the switch between full and
// kinematic driving.
#include <cmath>
#include <glm/geometric.hpp>

#include "TrafficFixture.h"
#include "platform/kits/traffic/TrafficBrain.h"
#include "platform/kits/traffic/TrafficLight.h"
#include "platform/kits/traffic/TrafficNavigation.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/VehicleWheel.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace lh::test {
namespace {

// Whether the footprints of two cars (rectangles of their length and width) overlap.
bool Overlap(const TrafficCar& a, const TrafficCar& b) {
    // The corners go round the rectangle in order, so 0 to 1 spans the width and 1 to 2 the
    // length. The forward direction is flattened to x and z and normalised again, so that a
    // pitching car keeps its full length.
    const auto corners = [](const TrafficCar& car) {
        const glm::vec3 f = car.transform().forward();
        const glm::vec2 forward = glm::normalize(glm::vec2(f.x, f.z));
        const glm::vec2 right(forward.y, -forward.x);
        const glm::vec3 p = car.transform().position();
        const glm::vec2 c(p.x, p.z);
        const glm::vec2 l = forward * (car.length * 0.5f);
        const glm::vec2 w = right * (car.width * 0.5f);
        return std::array<glm::vec2, 4>{c + l + w, c + l - w, c - l - w, c - l + w};
    };
    const auto ca = corners(a);
    const auto cb = corners(b);
    // Two rectangles are apart exactly when their projections on one of their edge normals are
    // apart. Opposite edges are parallel, so the first two edges of each shape give all four axes
    // needed.
    for (const auto* shape : {&ca, &cb}) {
        for (int i = 0; i < 2; ++i) {
            const glm::vec2 edge =
                (*shape)[static_cast<std::size_t>(i + 1)] - (*shape)[static_cast<std::size_t>(i)];
            // The axis is not of unit length, which does not matter: both projections are scaled
            // alike and only compared with each other.
            const glm::vec2 axis(-edge.y, edge.x);
            float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
            for (const glm::vec2& p : ca) {
                minA = std::min(minA, glm::dot(p, axis));
                maxA = std::max(maxA, glm::dot(p, axis));
            }
            for (const glm::vec2& p : cb) {
                minB = std::min(minB, glm::dot(p, axis));
                maxB = std::max(maxB, glm::dot(p, axis));
            }
            // A gap on one axis settles it. Projections that just meet count as overlapping: with
            // maxA = 2 and minB = 2 neither test holds.
            if (maxA < minB || maxB < minA) return false;
        }
    }
    return true;
}

// The whole horizontal distance between the car and the lane point its navigation gives, not only
// the sideways part; height is left out. The car must already have a network, as it is
// dereferenced here.
float LaneError(const TrafficCar& car) {
    const LanePoint here = car.navigation().Here(*car.network());
    const glm::vec3 at = car.transform().position();
    return std::hypot(at.x - here.position.x, at.z - here.position.z);
}

class TrafficDrivingTest : public TrafficTest {
  protected:
    // The loop's network with cars spread evenly over both directions.
    std::vector<TrafficCar*> FillLoop(int count) {
        Ground();
        network_ = &Network(&Loop());
        std::vector<TrafficCar*> cars;
        const auto& lanes = network_->lanes();
        float total = 0;
        for (const TrafficLane& lane : lanes)
            total += lane.length();
        const float spacing = total / static_cast<float>(count);
        // Starting half a spacing in leaves the last car half a spacing short of the total, so the
        // walk below does not run past the last lane. With a total of 200 m and 4 cars they stand
        // at 25, 75, 125 and 175.
        float at = spacing * 0.5f;
        std::size_t lane = 0;
        // The summed length of the lanes before the current one, which makes at - start the
        // distance along it. With lanes of 100 m, a car at 125 moves start to 100 and stands 25 m
        // into the second lane.
        float start = 0;
        for (int i = 0; i < count; ++i) {
            while (at > start + lanes[lane].length()) {
                start += lanes[lane].length();
                ++lane;
            }
            cars.push_back(&Car(static_cast<int>(lane), at - start, 10.0f));
            at += spacing;
        }
        return cars;
    }

    // Creating the truck does not tell the cars about it: each test sets car.player itself.
    GameObject& Player(glm::vec3 at) {
        GameObject& truck = world().CreateObject("Truck");
        truck.SetTag("Player");
        truck.transform().SetPosition(at);
        return truck;
    }

    // Set by FillLoop and null until then; tests that call Network themselves leave it null.
    TrafficNetwork* network_ = nullptr;
};

TEST_F(TrafficDrivingTest, LoopLanesJoinEndToEndEachWay) {
    Ground();
    TrafficNetwork& network = Network(&Loop());
    ASSERT_EQ(network.lanes().size(), 8u);
    for (const TrafficLane& lane : network.lanes()) {
        ASSERT_EQ(lane.next.size(), 1u) << lane.name();
        const TrafficLane& next = network.lane(lane.next[0]);
        // The next lane must begin where this one ends and point the same way. For unit tangents,
        // a dot product above 0.9 allows a bend of about 25 degrees and rules out a link into the
        // oncoming lane, which would give about -1.
        EXPECT_LT(glm::distance(lane.end().position, next.start().position), 0.5f) << lane.name();
        EXPECT_GT(glm::dot(lane.end().tangent, next.start().tangent), 0.9f) << lane.name();
    }
}

TEST_F(TrafficDrivingTest, ADeadEndTurnsTheCarBack) {
    Ground();
    GameObject& roads = world().CreateObject("Roads");
    Segment(world(), roads, "Spur", {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
    TrafficNetwork& network = Network(&roads);
    ASSERT_EQ(network.lanes().size(), 2u);
    EXPECT_EQ(network.lanes()[0].next.size(), 0u);
    // With 20 m left at 10 m/s the end is about 2 s away, so the 4 s below leave time to slow down
    // and change to lane 1, the way back.
    TrafficCar& car = Car(0, 80.0f, 10.0f);
    EXPECT_EQ(car.navigation().nextLane(), 1);
    Simulate(4.0);
    EXPECT_EQ(car.navigation().lane(), 1);
}

// Thirty cars, some near the player and full vehicles, the others kinematic, for five game
// minutes: no two ever overlap, the full ones stay in lane, and all keep going.
TEST_F(TrafficDrivingTest, ThirtyCarsDriveTheLoopForFiveMinutesWithoutTouching) {
    std::vector<TrafficCar*> cars = FillLoop(30);
    // Beside the loop's left side: the cars passing it need their wheels.
    GameObject& player = Player({-190, 0, 0});
    for (TrafficCar* car : cars)
        car->player = &player;

    std::vector<glm::vec3> last;
    std::vector<float> travelled(cars.size(), 0.0f);
    std::vector<int> switches(cars.size(), 0);
    // All start as not near, so a car that is a full vehicle after the first frame already counts
    // one switch.
    std::vector<bool> wasNear(cars.size(), false);
    for (const TrafficCar* car : cars)
        last.push_back(car->transform().position());
    int overlaps = 0;
    float worstLaneError = 0;
    // Rounded, because the quotient can fall just short of a whole number and truncation would
    // then lose a step.
    const long steps = std::lround(300.0 / engine().clock().FixedDeltaTime());
    for (long step = 0; step < steps; ++step) {
        Frames(1);
        for (std::size_t i = 0; i < cars.size(); ++i) {
            // Every car has moved by now, so the pairs below are compared at the same moment, and
            // starting j at i + 1 takes each pair once.
            const glm::vec3 at = cars[i]->transform().position();
            // Distance is summed frame by frame, since after whole laps the straight line from the
            // start would say nothing.
            travelled[i] += glm::distance(at, last[i]);
            last[i] = at;
            if (cars[i]->isNear() != wasNear[i]) ++switches[i];
            wasNear[i] = cars[i]->isNear();
            if (cars[i]->isNear()) worstLaneError = std::max(worstLaneError, LaneError(*cars[i]));
            for (std::size_t j = i + 1; j < cars.size(); ++j)
                overlaps += Overlap(*cars[i], *cars[j]) ? 1 : 0;
        }
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_LT(worstLaneError, 1.0f);
    // Switches alternate, so two of them mean the car became a full vehicle and went back to
    // kinematic. More than ten cars must have done so, or the run has hardly tested the change.
    int switching = 0;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        // At least 25 km/h on average round a loop with 36 km/h corners.
        EXPECT_GT(travelled[i], 300.0f * 25.0f / 3.6f) << "car " << i;
        switching += switches[i] >= 2 ? 1 : 0;
    }
    EXPECT_GT(switching, 10);
    EXPECT_TRUE(messages_.empty()) << messages_.front();
}

struct SignalCase {
    const char* name;
    glm::vec3 player;
    bool near;
};

class TrafficSignalTest : public TrafficDrivingTest,
                          public ::testing::WithParamInterface<SignalCase> {};

// A signal on the loop's far straight, for the lane running along +x at z = -100.
TEST_P(TrafficSignalTest, CarsStopAtRedBeforeTheLineAndGoAtGreen) {
    // FillLoop has to come first: it makes the network in which the signal's stop is looked up
    // below.
    std::vector<TrafficCar*> cars = FillLoop(12);
    GameObject& player = Player(GetParam().player);
    for (TrafficCar* car : cars)
        car->player = &player;
    GameObject& pole = world().CreateObject("Signal");
    pole.transform().SetPosition({0.0f, 0.0f, -100.0f - 3.5f});
    pole.transform().SetEulerAngles({0, -90, 0});  // facing the cars that drive along +x
    TrafficLight& light = pole.AddComponent<TrafficLight>();
    light.Hold(TrafficLightState::Red);
    // The lane is found by its stop, not by a fixed index. No frame runs between adding the light
    // and this search, so the stop must be in the network by then. If several lanes had one, the
    // last would be taken.
    int stopLane = -1;
    for (std::size_t i = 0; i < network_->lanes().size(); ++i)
        if (!network_->lanes()[i].stops.empty()) stopLane = static_cast<int>(i);
    ASSERT_GE(stopLane, 0);
    ASSERT_EQ(network_->lane(stopLane).stops.size(), 1u);
    const float line = network_->lane(stopLane).stops[0].s;

    Simulate(90.0);
    int waiting = 0;
    for (TrafficCar* car : cars) {
        if (car->navigation().lane() != stopLane) continue;
        // Half the length is added because s refers to the car's middle. A 4 m car at line - 3 has
        // its front at line - 1 and counts as waiting.
        const float front = car->navigation().s() + car->length * 0.5f;
        if (front > line - 40.0f && front < line + 0.5f) {
            ++waiting;
            EXPECT_LT(std::abs(car->speed()), 0.3f);
            EXPECT_EQ(car->isNear(), GetParam().near);
        }
        // A front up to half a metre over the line still passes as a stop. From there to 20 m
        // beyond it the car has run the red; farther on it is not judged.
        EXPECT_FALSE(front > line + 0.5f && front < line + 20.0f) << "a car crossed the red light";
    }
    // Two, so that one car has also stopped behind another and not just at the line.
    EXPECT_GE(waiting, 2);

    light.Hold(TrafficLightState::Green);
    Simulate(30.0);
    // A car that has already left the stop lane is not counted, so one crossing is enough. The
    // speed check covers every car on the loop, in both directions.
    int crossed = 0;
    for (TrafficCar* car : cars) {
        const float front = car->navigation().s() + car->length * 0.5f;
        if (car->navigation().lane() == stopLane && front > line) ++crossed;
        EXPECT_GT(car->speed(), 1.0f);
    }
    EXPECT_GE(crossed, 1);
}

// Near puts the truck 20 m before the signal and 8 m beside the lane, Far about a kilometre away,
// so the queue forms once with full vehicles and once with kinematic cars.
INSTANTIATE_TEST_SUITE_P(NearAndFar, TrafficSignalTest,
                         ::testing::Values(SignalCase{"Near", {-20, 0, -92}, true},
                                           SignalCase{"Far", {0, 0, 900}, false}),
                         [](const ::testing::TestParamInfo<SignalCase>& param) {
                             return param.param.name;
                         });

struct ModeCase {
    const char* name;
    glm::vec3 player;  // the car starts at (1.9, 0, 0), driving along +z
    float speed;       // m/s
    // False leaves the ground out: the truck then stands as near as in "Close", yet the car must
    // stay kinematic.
    bool ground;
    bool near;
};

class TrafficModeTest : public TrafficDrivingTest,
                        public ::testing::WithParamInterface<ModeCase> {};

// A car is a full vehicle, on road, only where the player's truck could touch it: close to
// it, or coming up on it; elsewhere, and passing it at a distance, it is kinematic.
TEST_P(TrafficModeTest, FullVehicleOnlyWhereThePlayerCouldTouchIt) {
    if (GetParam().ground) Ground({0, 0, 0}, {100, 1, 3000});
    GameObject& roads = world().CreateObject("Roads");
    Segment(world(), roads, "Straight", {{0, 0, -1000}, {0, 0, 0}, {0, 0, 1000}});
    Network(&roads);
    // The road starts at z = -1000, so 1000 m along it is z = 0. The assert below pins the
    // sideways offset too, because the cases place the player relative to this start.
    TrafficCar& car = Car(0, 1000.0f, GetParam().speed);
    ASSERT_NEAR(car.transform().position().x, 1.9f, 0.01f);
    GameObject& player = Player(GetParam().player);
    car.player = &player;
    Simulate(0.5);
    EXPECT_EQ(car.isNear(), GetParam().near);
    const Rigidbody& body = *car.GetComponent<Rigidbody>();
    // A kinematic car is out of the physics world altogether.
    EXPECT_EQ(body.enabled(), GetParam().near);
    EXPECT_EQ(body.isKinematic(), !GetParam().near);
    // Controller, wheels and colliders have to change together with the body, so each is checked
    // against the same flag.
    EXPECT_EQ(car.GetComponent<CarController>()->enabled(), GetParam().near);
    for (const VehicleWheel* wheel : car.gameObject().GetComponentsInChildren<VehicleWheel>(true))
        EXPECT_EQ(wheel->enabled(), GetParam().near);
    for (const Collider* collider : car.gameObject().GetComponentsInChildren<Collider>(true))
        EXPECT_EQ(collider->enabled(), GetParam().near);
}

// Distance alone does not decide. "Beyond" is about 63 m from a standing car and stays kinematic,
// while "ComingUpBehindIt" is 70 m ahead in the same lane at 25 m/s and is near. At the same
// speed, 15.9 m to the side, "PassingOnTheFarCarriageway" is not.
INSTANTIATE_TEST_SUITE_P(
    Distances, TrafficModeTest,
    ::testing::Values(ModeCase{"Close", {20, 0, 10}, 0, true, true},
                      ModeCase{"Beyond", {20, 0, 60}, 0, true, false},
                      ModeCase{"Far", {20, 0, 600}, 0, true, false},
                      ModeCase{"ComingUpBehindIt", {1.9f, 0, 70}, 25, true, true},
                      ModeCase{"PassingOnTheFarCarriageway", {-14, 0, 70}, 25, true, false},
                      ModeCase{"CloseWithoutRoad", {20, 0, 10}, 0, false, false}),
    [](const ::testing::TestParamInfo<ModeCase>& param) { return param.param.name; });

// A car that left the player behind becomes kinematic again, and back near a full vehicle.
TEST_F(TrafficDrivingTest, SwitchesBackAndForthAsThePlayerMoves) {
    Ground({0, 0, 0}, {100, 1, 3000});
    GameObject& roads = world().CreateObject("Roads");
    Segment(world(), roads, "Straight", {{0, 0, -1000}, {0, 0, 0}, {0, 0, 1000}});
    Network(&roads);
    // Starts at z = -100, with the player 20 m ahead and about 8 m to the side.
    TrafficCar& car = Car(0, 900.0f, 10.0f);
    GameObject& player = Player({10.0f, 0.0f, -80.0f});
    car.player = &player;
    Simulate(1.0);
    ASSERT_TRUE(car.isNear());
    // Now roughly 300 m behind the car, which has kept driving along +z.
    player.transform().SetPosition({20.0f, 0.0f, -400.0f});
    Simulate(0.5);
    EXPECT_FALSE(car.isNear());
    // Taken from the car's present position, as it has moved on since the start.
    player.transform().SetPosition(car.transform().position() + glm::vec3(10, 0, 20));
    Simulate(0.5);
    EXPECT_TRUE(car.isNear());
    // Switching is not enough: after the change the car must also hold its lane and keep its
    // speed.
    Simulate(5.0);
    EXPECT_LT(LaneError(car), 0.5f);
    EXPECT_GT(car.speed(), 5.0f);
}

}  // namespace
}  // namespace lh::test
