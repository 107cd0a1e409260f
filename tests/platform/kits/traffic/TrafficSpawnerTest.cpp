#include <gtest/gtest.h>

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
        eye.transform().SetLocalPosition({0, 4, -10});
        camera_ = &eye.AddComponent<Camera>();
        GameObject& holder = world().CreateObject("TrafficSpawner", &truck);
        TrafficSpawner& spawner = holder.AddComponent<TrafficSpawner>();
        spawner.cars = {"Traffic/TestCar"};
        spawner.roads.clear();
        return spawner;
    }

    // Whether the camera draws any corner of the car's box, as the renderer would project it.
    bool Seen(const TrafficCar& car, float viewDistance) const {
        const Transform& at = car.transform();
        for (const float x : {-car.width / 2, car.width / 2}) {
            for (const float y : {0.0f, 1.6f}) {
                for (const float z : {-car.length / 2, car.length / 2}) {
                    const glm::vec3 p =
                        camera_->WorldToScreenPoint(at.TransformPoint({x, y, z}), engine_screen());
                    if (p.z > 0 && p.z < viewDistance && p.x >= 0 && p.x <= 1920 && p.y >= 0 &&
                        p.y <= 1080)
                        return true;
                }
            }
        }
        return false;
    }
    const Screen& engine_screen() const {
        return const_cast<TrafficSpawnerTest*>(this)->engine().screen();
    }

    Camera* camera_ = nullptr;
};

// However the truck drives round the loop, no car appears where the camera could see it.
TEST_F(TrafficSpawnerTest, NeverSpawnsACarInTheCamerasView) {
    Ground();
    Network(&Loop());
    TrafficSpawner& spawner = Truck({-120, 0, -101.9f}, {1, 0, 0});
    int spawns = 0;
    int seen = 0;
    spawner.onSpawned.AddListener([&] {
        ++spawns;
        if (Seen(*spawner.lastSpawned(), spawner.viewDistance)) ++seen;
    });
    GameObject& truck = *world().Find("Truck");
    for (int leg = 0; leg < 12; ++leg) {
        Simulate(4.0);
        truck.transform().SetPosition(truck.transform().position() + glm::vec3(20, 0, 0));
    }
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
    const std::size_t made = world().Find(TrafficSpawner::kContainerName)->childCount();
    // The truck moves on by 900 m: every car now lies far behind it.
    world().Find("Truck")->transform().SetPosition({0, 0, 1300});
    Simulate(0.1);
    for (const TrafficCar* car : network.cars()) {
        const float behind = 1300.0f - car->position().z;
        EXPECT_LT(behind, spawner.despawnBehind);
    }
    Simulate(3.0);
    EXPECT_EQ(world().Find(TrafficSpawner::kContainerName)->childCount(), made);
}

struct DensityCase {
    const char* quality;
    int cars;
};

class TrafficDensityTest : public TrafficSpawnerTest,
                           public ::testing::WithParamInterface<DensityCase> {};

TEST_P(TrafficDensityTest, QualityPresetsSetTheNumberOfCars) {
    TrafficSpawner& spawner = Truck({0, 0, 0}, {0, 0, 1});
    spawner.SetQuality("High");
    spawner.SetQuality(GetParam().quality);
    EXPECT_EQ(spawner.targetCount(), GetParam().cars);
}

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
    GameObject& old = *world().Find("Truck");
    GameObject& replacement = world().CreateObject("Truck");
    replacement.SetTag("Player");
    world().Find("TrafficSpawner")->SetParent(&replacement);
    world().Destroy(old);
    Frames(1);
    car.Refresh();
    EXPECT_EQ(car.player.get(), &replacement);
}

}  // namespace
}  // namespace lh::test
