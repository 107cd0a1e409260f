/*
 * Builds a fresh engine over a temporary content folder for each test and offers short calls to
 * lay ground and roads, place cars and run time. The constructor writes the project settings and
 * the car template, starts the engine on them, registers the component types and begins collecting
 * log messages. A test then lays its roads, creates the network and places cars on it; the network
 * comes before the cars, whose lanes are indices into it. Game time moves on only as frames are
 * run, so results depend on the number of frames and not on real time.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "RoadFixtures.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/spline/Spline.h"
#include "platform/kits/spline/SplineComponents.h"
#include "platform/kits/traffic/TrafficCar.h"
#include "platform/kits/traffic/TrafficComponents.h"
#include "platform/kits/traffic/TrafficNetwork.h"
#include "platform/kits/vehicle/VehicleComponents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TempDir.h"

namespace lh::test {

// A small car as the traffic templates build one: body collider "Player Sensor", wheels
// "Wheels/FL|FR|RL|RR" driven through "Wheel Colliders", kinematic until it is near.
inline constexpr const char* kCarTemplate = R"({
  "name": "TestCar",
  "components": [
    {"type": "Rigidbody", "mass": 1250, "isKinematic": true, "centerOfMass": [0, 0.5, 0]},
    {"type": "CarController", "idleRpm": 800, "clutchRpm": 1200, "maxRpm": 6000,
     "torqueCurve": [[800, 130], [2500, 210], [4500, 200], [6000, 150]],
     "gearRatios": [3.6, 2.1, 1.4, 1.0, 0.8], "reverseRatio": 3.4, "finalDrive": 3.9,
     "lightUpshiftRpm": 2500, "upshiftRpm": 5200, "downshiftRpm": 1500,
     "engineBrakeTorque": 40, "dragArea": 0.7, "maxSpeed": 130, "maxSteerAngle": 35,
     "highSpeedSteerAngle": 10, "brakeApplyTime": 0.1, "brakeReleaseTime": 0.15,
     "gearShiftingTime": 0.2, "semiAutomaticGear": true, "aiDriven": true},
    {"type": "TrafficCar", "length": 4.2, "width": 1.8},
    {"type": "TrafficBrain"},
    {"type": "TrafficNavigation"}
  ],
  "children": [
    {"name": "Player Sensor", "position": [0, 0.95, 0],
     "components": [{"type": "BoxCollider", "size": [1.8, 0.9, 4.2]}]},
    {"name": "Wheels", "children": [
      {"name": "FL", "position": [-0.78, 0.32, 1.35]}, {"name": "FR", "position": [0.78, 0.32, 1.35]},
      {"name": "RL", "position": [-0.78, 0.32, -1.35]}, {"name": "RR", "position": [0.78, 0.32, -1.35]}]},
    {"name": "Wheel Colliders", "children": [
      {"name": "FL", "position": [-0.78, 0.5, 1.35], "components": [{"type": "VehicleWheel",
       "radius": 0.32, "suspensionDistance": 0.2, "spring": 35000, "damper": 3000,
       "brakeForce": 5000, "steer": true, "drive": true, "model": "Wheels/FL"}]},
      {"name": "FR", "position": [0.78, 0.5, 1.35], "components": [{"type": "VehicleWheel",
       "radius": 0.32, "suspensionDistance": 0.2, "spring": 35000, "damper": 3000,
       "brakeForce": 5000, "steer": true, "drive": true, "model": "Wheels/FR"}]},
      {"name": "RL", "position": [-0.78, 0.5, -1.35], "components": [{"type": "VehicleWheel",
       "radius": 0.32, "suspensionDistance": 0.2, "spring": 35000, "damper": 3000,
       "brakeForce": 5000, "model": "Wheels/RL"}]},
      {"name": "RR", "position": [0.78, 0.5, -1.35], "components": [{"type": "VehicleWheel",
       "radius": 0.32, "suspensionDistance": 0.2, "spring": 35000, "damper": 3000,
       "brakeForce": 5000, "model": "Wheels/RR"}]}]}
  ]
})";

// An engine with physics over a content folder holding the test car, a ground slab on the
// "Road" layer and, on request, a road loop of spline segments with its traffic network.
class TrafficTest : public ::testing::Test {
  protected:
    // The files have to be on disk before the engine is built and loads its settings. Each unnamed
    // ofstream closes at the end of its own statement, so its text is written out before the next
    // one runs.
    TrafficTest() : content_("lh-traffic") {
        std::filesystem::create_directories(content_ / "templates" / "Traffic");
        // A layer's number is its position in this list, counted from 0: "Road" is entry 8, which
        // kRoadLayer repeats. Moving it means changing both.
        std::ofstream(content_ / "project.json")
            << R"({"layers": ["Default", "", "", "", "", "UI", "", "", "Road"],
                   "tags": ["Untagged", "Player", "Trailer", "MainCamera"]})";
        std::ofstream(content_ / "templates" / "Traffic" / "TestCar.json") << kCarTemplate;
        // The fixed seed makes the engine's random draws repeat from run to run.
        engine_ = std::make_unique<Engine>(
            EngineConfig{.contentDir = content_.Path(), .seed = 3, .stores = {}});
        // An ASSERT macro returns from the function it stands in, which a constructor does not
        // allow, so a failure here is recorded and the set-up goes on.
        EXPECT_TRUE(engine_->LoadProjectSettings().ok());
        engine_->AddSystem(physics_);
        engine_->Provide<PhysicsWorld>(physics_);
        physics_.SetSolverIterations(10);
        // Templates name their components by type, so the types are registered before a test can
        // instantiate one.
        RegisterPhysicsComponents(engine_->registry());
        RegisterVehicleComponents(engine_->registry());
        RegisterSplineComponents(engine_->registry());
        RegisterTrafficComponents(engine_->registry());
        // Set last, so messages_ holds only what is logged after the set-up. The level is ignored:
        // a test that expects messages_ to be empty fails on a message of any level. The text is
        // copied into a string, since a string_view does not keep it alive.
        engine_->log().SetSink(
            [this](LogLevel, std::string_view message) { messages_.emplace_back(message); });
    }
    // The engine goes first, while the physics world it was given and the messages_ its log sink
    // writes to still exist.
    ~TrafficTest() override { engine_.reset(); }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    void Frames(long count) {
        for (long i = 0; i < count; ++i)
            engine_->RunFrame(engine_->clock().FixedDeltaTime());
    }
    // Rounds to the nearest whole frame, since a quotient just under a whole number would lose a
    // frame if cut off. With a step of 1/60 s, 4.0 s runs 240 frames.
    void Simulate(double seconds) {
        Frames(std::lround(seconds / engine_->clock().FixedDeltaTime()));
    }

    // Road-layer slabs whose tops are at y = 0, in tiles of at most 100 m: a ray's hit on a
    // box of a kilometre is not found reliably.
    void Ground(glm::vec3 center = {0, 0, 0}, glm::vec3 size = {1200, 1, 800}) {
        // Rounding up keeps tiles at 100 m or less: the default 1200 by 800 gives 12 by 8 tiles of
        // 100 m, while a side of 250 m would give 3 tiles of 83.3 m.
        const int nx = static_cast<int>(std::ceil(size.x / 100.0f));
        const int nz = static_cast<int>(std::ceil(size.z / 100.0f));
        const glm::vec3 tile(size.x / static_cast<float>(nx), 1.0f,
                             size.z / static_cast<float>(nz));
        for (int x = 0; x < nx; ++x) {
            for (int z = 0; z < nz; ++z) {
                GameObject& ground = world().CreateObject("Ground");
                ground.SetLayer(kRoadLayer);
                // Tiles are placed by their centres, hence the half tile added to the index: for
                // the default size the first lies at x = -600 + 50 = -550. Each is 1 m thick and
                // sits 0.5 m below center.y, which puts its top exactly at center.y.
                ground.transform().SetPosition(
                    center + glm::vec3(-size.x / 2 + tile.x * (static_cast<float>(x) + 0.5f), -0.5f,
                                       -size.z / 2 + tile.z * (static_cast<float>(z) + 0.5f)));
                ground.AddComponent<BoxCollider>().SetSize(tile);
            }
        }
    }

    GameObject& Loop(float halfWidth = 200, float halfDepth = 100, float radius = 50) {
        return RoundedLoop(world(), halfWidth, halfDepth, radius);
    }

    // The roads are added with the component's default layouts, which give each segment one lane
    // each way. A test that wants other layouts adds the component itself and sets them before
    // AddRoads. With null the network starts without roads.
    TrafficNetwork& Network(GameObject* roads) {
        GameObject& object = world().CreateObject(TrafficNetwork::kObjectName);
        TrafficNetwork& network = object.AddComponent<TrafficNetwork>();
        if (roads) network.AddRoads(*roads);
        return network;
    }

    // The lane is an index into the network's lanes() and s the distance along that lane, so the
    // network must already have its roads.
    TrafficCar& Car(int lane, float s, float speed = 0.0f) {
        GameObject* made = engine().Instantiate("Traffic/TestCar");
        EXPECT_NE(made, nullptr);
        TrafficCar& car = *made->GetComponent<TrafficCar>();
        car.PlaceOnLane(lane, s, speed);
        return car;
    }

    // A template of the test's content folder, e.g. "Traffic/Network".
    void WriteTemplate(const std::string& name, std::string_view json) {
        // The name may hold a folder that does not exist yet, such as "Test/Roads", so the parent
        // folders are made first. Write the template before anything instantiates it.
        const std::filesystem::path file = content_ / "templates" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

    static constexpr int kRoadLayer = 8;

    std::vector<std::string> messages_;

  private:
    // Members are destroyed in reverse order, so the engine must stay declared after the folder
    // and the physics world it uses. It is a pointer because it can be built only once the
    // constructor body has written the files.
    TempDir content_;
    PhysicsWorld physics_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace lh::test
