/*
 * Puts a spawner on a player's truck and checks which cars it brings onto the roads, where they
 * appear and when they are taken back. Truck() builds the truck, its chasing camera and the
 * spawner; a test then adjusts the spawner's public settings before running frames, since the
 * spawner does its work as frames pass. The truck has no drive of its own, so tests move it by
 * setting its position. Results are read from the spawner's counts, the network's list of cars and
 * the collected log messages, where an empty list means that nothing was reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "TrafficFixture.h"
#include "platform/kits/spline/LookRotation.h"
#include "platform/kits/traffic/TrafficNavigation.h"
#include "platform/kits/traffic/TrafficSpawner.h"
#include "platform/render/Camera.h"

namespace lh::test {
namespace {

// Truck() has to run before Seen(), which projects through the camera that Truck() creates.
class TrafficSpawnerTest : public TrafficTest {
  protected:
    // The player's truck at a point, heading along a direction, with the spawner on it and the
    // main camera chasing it.
    TrafficSpawner& Truck(glm::vec3 at, glm::vec3 heading) {
        GameObject& truck = world().CreateObject("Truck");
        truck.SetTag("Player");
        truck.transform().SetPosition(at);
        truck.transform().SetRotation(LookRotation(heading, glm::vec3(0, 1, 0)));
        GameObject& eye = world().CreateObject("Main Camera", &truck);
        eye.SetTag("MainCamera");
        // Local to the truck: 4 m up and 10 m behind, so the camera follows when a test moves or
        // turns the truck.
        eye.transform().SetLocalPosition({0, 4, -10});
        camera_ = &eye.AddComponent<Camera>();
        GameObject& holder = world().CreateObject("TrafficSpawner", &truck);
        TrafficSpawner& spawner = holder.AddComponent<TrafficSpawner>();
        spawner.cars = {"Traffic/TestCar"};
        // Drops the default template name, so that a test either builds its network itself or
        // names the template it wants.
        spawner.network.clear();
        return spawner;
    }

    // Whether the camera draws any corner of the car's box, as the renderer would project it.
    bool Seen(const TrafficCar& car, float viewDistance) const {
        // Tries the eight corners of a box as wide and long as the car and 1.6 m high, standing on
        // the car's origin.
        const Transform& at = car.transform();
        for (const float x : {-car.width / 2, car.width / 2}) {
            for (const float y : {0.0f, 1.6f}) {
                for (const float z : {-car.length / 2, car.length / 2}) {
                    const glm::vec3 p =
                        camera_->WorldToScreenPoint(at.TransformPoint({x, y, z}), engine_screen());
                    // p.z is the depth in front of the camera. A point behind it can also land
                    // within the screen's bounds, so the depth is checked along with the 1920 by
                    // 1080 pixels.
                    if (p.z > 0 && p.z < viewDistance && p.x >= 0 && p.x <= 1920 && p.y >= 0 &&
                        p.y <= 1080)
                        return true;
                }
            }
        }
        return false;
    }
    const Screen& engine_screen() const {
        // engine() is not const while Seen() is; the cast only reads the screen.
        return const_cast<TrafficSpawnerTest*>(this)->engine().screen();
    }

    Camera* camera_ = nullptr;
};

// However the truck drives round the loop, no car appears where the camera could see it.
TEST_F(TrafficSpawnerTest, NeverSpawnsACarInTheCamerasView) {
    Ground();
    Network(&Loop());
    // The loop's near side runs along z = -100, and a lane lies 1.9 m to the right of the centre
    // line. Heading along +x, right is -z, so the truck stands in its lane at -101.9.
    TrafficSpawner& spawner = Truck({-120, 0, -101.9f}, {1, 0, 0});
    int spawns = 0;
    int seen = 0;
    // Checked inside the event, at the moment the car appears: it may well drive into view later,
    // which is allowed.
    spawner.onSpawned.AddListener([&] {
        ++spawns;
        if (Seen(*spawner.lastSpawned(), spawner.viewDistance)) ++seen;
    });
    GameObject& truck = *world().Find("Truck");
    // The jumps take the truck from x = -120 to 120 over 48 s, so cars are spawned around many
    // positions.
    for (int leg = 0; leg < 12; ++leg) {
        Simulate(4.0);
        truck.transform().SetPosition(truck.transform().position() + glm::vec3(20, 0, 0));
    }
    // Without a minimum of spawns, the check that none was seen could pass with no car at all.
    EXPECT_GE(spawns, 20);
    EXPECT_EQ(seen, 0);
    EXPECT_LE(spawner.activeCount(), spawner.targetCount());
    EXPECT_TRUE(messages_.empty()) << messages_.front();
}

TEST_F(TrafficSpawnerTest, TakesBackCarsFarBehindAndReusesThem) {
    Ground({0, 0, 0}, {100, 1, 3000});
    GameObject& roads = world().CreateObject("Roads");
    Segment(world(), roads, "Straight", {{0, 0, -1400}, {0, 0, 0}, {0, 0, 1400}});
    TrafficNetwork& network = Network(&roads);
    TrafficSpawner& spawner = Truck({0, 0, 0}, {0, 0, 1});
    spawner.maxCars = 6;
    Simulate(4.0);
    ASSERT_EQ(spawner.activeCount(), 6);
    // The container's child count stands for the number of cars ever made, so it shows later
    // whether a new one was built instead of an old one reused.
    const std::size_t made = world().Find(TrafficSpawner::kContainerName)->childCount();
    // The truck moves on by 900 m: every car now lies far behind it.
    world().Find("Truck")->transform().SetPosition({0, 0, 1300});
    Simulate(0.1);
    for (const TrafficCar* car : network.cars()) {
        // The 1300 is the truck's new z. A car ahead of the truck gives a negative value and
        // passes.
        const float behind = 1300.0f - car->position().z;
        EXPECT_LT(behind, spawner.despawnBehind);
    }
    // Leaves time for the spawner to fill the road again; the count must not rise above the cars
    // already made.
    Simulate(3.0);
    EXPECT_EQ(world().Find(TrafficSpawner::kContainerName)->childCount(), made);
}

// A car template that is missing, or that makes no traffic car, is reported once and left
// out from then on; the other templates fill the roads.
TEST_F(TrafficSpawnerTest, ABrokenCarTemplateIsReportedOnceAndLeftOut) {
    // This template loads but has no TrafficCar, while "Traffic/Missing" is never written, so both
    // kinds of failure are met.
    WriteTemplate("Traffic/Crate", R"({"name": "Crate", "components": [{"type": "Rigidbody"}]})");
    Ground();
    Network(&Loop());
    TrafficSpawner& spawner = Truck({-120, 0, -101.9f}, {1, 0, 0});
    spawner.cars = {"Traffic/Missing", "Traffic/Crate", "Traffic/TestCar"};
    spawner.maxCars = 8;
    // Long enough for the spawner to choose a template many times, so a broken one that stayed in
    // the list would be reported again.
    Simulate(6.0);
    EXPECT_EQ(spawner.activeCount(), 8);
    for (const char* name : {"Traffic/Missing", "Traffic/Crate"}) {
        const auto told = std::count_if(messages_.begin(), messages_.end(), [&](const auto& m) {
            return m.find(name) != std::string::npos;
        });
        EXPECT_EQ(told, 1) << name;
    }
    // Together with one message per name, this shows that nothing else was logged.
    EXPECT_EQ(messages_.size(), 2u);
}

// Without a network in the scene the spawner makes one from its template, with the
// template's roads laid out as it says, under the name cars look for.
TEST_F(TrafficSpawnerTest, MakesTheNetworkFromItsTemplate) {
    // One straight segment along +z from -300 to 300. Its parent is called "Roads", which the
    // layout in the network template matches through "under".
    WriteTemplate("Test/Roads", R"({"name": "Map", "children": [{"name": "Roads", "children": [
        {"name": "Carriageway", "components": [{"type": "Spline"}],
         "children": [{"name": "P0", "position": [0, 0, -300]},
                      {"name": "P1", "position": [0, 0, 0]},
                      {"name": "P2", "position": [0, 0, 300]}]}]}]})");
    WriteTemplate("Test/Network", R"({"name": "Traffic", "components": [{"type": "TrafficNetwork",
        "roads": "Test/Roads", "roadsPosition": [0, 0, 0], "roadsRotation": [0, 0, 0],
        "layouts": [{"under": "Roads", "lanes": 2, "laneWidth": 3.75}]}]})");
    Ground({0, 0, 0}, {100, 1, 800});
    TrafficSpawner& spawner = Truck({0, 0, -250}, {0, 0, 1});
    spawner.network = "Test/Network";
    Simulate(2.0);
    const TrafficNetwork* network = TrafficNetwork::Find(world());
    ASSERT_NE(network, nullptr);
    ASSERT_EQ(network->lanes().size(), 2u);
    // The layout is one-way, so both lanes must run along +z; with the default layout one of them
    // would run back. A value above 0.99 allows about 8 degrees of error.
    for (const TrafficLane& lane : network->lanes())
        EXPECT_GT(lane.start().tangent.z, 0.99f);
    EXPECT_GT(spawner.activeCount(), 0);
    for (const TrafficCar* car : network->cars())
        EXPECT_GT(car->transform().forward().z, 0.99f);
    EXPECT_TRUE(messages_.empty()) << messages_.front();
}

TEST_F(TrafficSpawnerTest, AMissingNetworkTemplateIsReportedOnce) {
    TrafficSpawner& spawner = Truck({0, 0, 0}, {0, 0, 1});
    spawner.network = "Test/NoSuchNetwork";
    Simulate(2.0);
    // A network is expected in the world even though its template failed, but no cars are.
    ASSERT_NE(TrafficNetwork::Find(world()), nullptr);
    EXPECT_EQ(spawner.activeCount(), 0);
    // Stops the test if the list is empty, since front() on an empty vector is undefined.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_.front().find("Test/NoSuchNetwork"), std::string::npos) << messages_.front();
}

struct DensityCase {
    const char* quality;
    int cars;
};

class TrafficDensityTest : public TrafficSpawnerTest,
                           public ::testing::WithParamInterface<DensityCase> {};

// No frame runs, so this checks the number aimed for and not the cars on a road. High is set first
// so that each case starts from the same preset, and Low has to bring 30 down to 12.
TEST_P(TrafficDensityTest, QualityPresetsSetTheNumberOfCars) {
    TrafficSpawner& spawner = Truck({0, 0, 0}, {0, 0, 1});
    spawner.SetQuality("High");
    spawner.SetQuality(GetParam().quality);
    EXPECT_EQ(spawner.targetCount(), GetParam().cars);
}

// "QualityMedium" shows that a name with the prefix is understood too; Ultra gives no more cars
// than High.
INSTANTIATE_TEST_SUITE_P(Presets, TrafficDensityTest,
                         ::testing::Values(DensityCase{"Low", 12}, DensityCase{"QualityMedium", 21},
                                           DensityCase{"High", 30}, DensityCase{"Ultra", 30}));

// Cars hold the player's truck; after the truck is replaced a refresh finds the new one.
TEST_F(TrafficSpawnerTest, CarsHoldThePlayersTruckAndRefreshFindsANewOne) {
    Ground();
    Network(&Loop());
    TrafficSpawner& spawner = Truck({-120, 0, -101.9f}, {1, 0, 0});
    Simulate(1.0);
    ASSERT_NE(spawner.lastSpawned(), nullptr);
    TrafficCar& car = *spawner.lastSpawned();
    EXPECT_EQ(car.player.get(), world().Find("Truck"));
    // Fetched before the replacement is made, because both trucks carry the same name and Find
    // could not tell them apart afterwards.
    GameObject& old = *world().Find("Truck");
    GameObject& replacement = world().CreateObject("Truck");
    replacement.SetTag("Player");
    // The spawner hangs under the old truck, so it is moved across before that truck is destroyed.
    world().Find("TrafficSpawner")->SetParent(&replacement);
    world().Destroy(old);
    // One frame lets the destruction take effect before the car looks for the player again.
    Frames(1);
    car.Refresh();
    EXPECT_EQ(car.player.get(), &replacement);
}

}  // namespace
}  // namespace lh::test
