// One fixed step with 30 traffic cars on a 2.3 km road loop: the cars within 150 m of the
// player's truck are full vehicles on ray-cast wheels, the rest follow their lanes
// kinematically. The truck stands beside the loop, so cars keep switching as they pass it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

namespace lh {
namespace {

constexpr double kStep = 0.02;
constexpr int kCars = 30;
// Half the extents of the road's centre line, a rectangle of 900 by 360 whose corners are arcs of
// radius 60.
constexpr float kHalfWidth = 450.0f;
constexpr float kHalfDepth = 180.0f;
constexpr float kRadius = 60.0f;

// The template each car is made from, written to templates/Car.json. Its body starts out
// kinematic; the front wheels both steer and drive, and the rear ones only roll and brake.
constexpr const char* kCar = R"({"name": "Car", "components": [
  {"type": "Rigidbody", "mass": 1250, "isKinematic": true, "centerOfMass": [0, 0.5, 0]},
  {"type": "CarController", "idleRpm": 800, "clutchRpm": 1200, "maxRpm": 6000,
   "torqueCurve": [[800, 130], [2500, 210], [4500, 200], [6000, 150]],
   "gearRatios": [3.6, 2.1, 1.4, 1.0, 0.8], "reverseRatio": 3.4, "finalDrive": 3.9,
   "lightUpshiftRpm": 2500, "upshiftRpm": 5200, "downshiftRpm": 1500, "engineBrakeTorque": 40,
   "dragArea": 0.7, "maxSpeed": 130, "highSpeedSteerAngle": 10, "brakeApplyTime": 0.1,
   "semiAutomaticGear": true, "aiDriven": true},
  {"type": "TrafficCar"}, {"type": "TrafficBrain"}, {"type": "TrafficNavigation"}],
 "children": [
  {"name": "Player Sensor", "position": [0, 0.95, 0],
   "components": [{"type": "BoxCollider", "size": [1.8, 0.9, 4.2]}]},
  {"name": "Wheel Colliders", "children": [
   {"name": "FL", "position": [-0.78, 0.5, 1.35], "components": [{"type": "VehicleWheel",
    "radius": 0.32, "suspensionDistance": 0.2, "spring": 35000, "damper": 3000, "brakeForce": 5000,
    "steer": true, "drive": true}]},
   {"name": "FR", "position": [0.78, 0.5, 1.35], "components": [{"type": "VehicleWheel",
    "radius": 0.32, "suspensionDistance": 0.2, "spring": 35000, "damper": 3000, "brakeForce": 5000,
    "steer": true, "drive": true}]},
   {"name": "RL", "position": [-0.78, 0.5, -1.35], "components": [{"type": "VehicleWheel",
    "radius": 0.32, "suspensionDistance": 0.2, "spring": 35000, "damper": 3000, "brakeForce": 5000}]},
   {"name": "RR", "position": [0.78, 0.5, -1.35], "components": [{"type": "VehicleWheel",
    "radius": 0.32, "suspensionDistance": 0.2, "spring": 35000, "damper": 3000, "brakeForce": 5000}]}]}]})";

// Owns the whole simulated world and the folder its engine reads. The constructor's order matters:
// files before the engine, component types before the objects that use them, and lanes before the
// cars placed on them.
class TrafficScene {
  public:
    TrafficScene()
        : content_(std::filesystem::temp_directory_path() /
                   ("lh-traffic-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(content_ / "templates");
        // Road stands at index 8, the layer number Ground gives its tiles. The stream is a
        // temporary, so the file is closed at the end of the statement, before the engine loads
        // it.
        std::ofstream(content_ / "project.json")
            << R"({"layers": ["Default", "", "", "", "", "", "", "", "Road"], "tags": []})";
        std::ofstream(content_ / "templates" / "Car.json") << kCar;
        engine_ =
            std::make_unique<Engine>(EngineConfig{.contentDir = content_, .seed = 1, .stores = {}});
        (void)engine_->LoadProjectSettings();
        engine_->AddSystem(physics_);
        engine_->Provide<PhysicsWorld>(physics_);
        physics_.SetSolverIterations(10);
        RegisterPhysicsComponents(engine_->registry());
        RegisterVehicleComponents(engine_->registry());
        RegisterSplineComponents(engine_->registry());
        RegisterTrafficComponents(engine_->registry());
        Ground();
        GameObject& network = engine_->world().CreateObject(TrafficNetwork::kObjectName);
        network_ = &network.AddComponent<TrafficNetwork>();
        network_->AddRoads(Loop());
        GameObject& truck = engine_->world().CreateObject("Truck");
        // This is the point (-300, -200), 20 m outside the long side whose centre line runs at z =
        // -180. The opposite side is 380 m away, so only cars on the nearer stretch come within
        // 150 m.
        truck.transform().SetPosition({-kHalfWidth + 150.0f, 0.0f, -kHalfDepth - 20.0f});
        float total = 0;
        for (const TrafficLane& lane : network_->lanes())
            total += lane.length();
        // Spreads the cars evenly over all lanes laid end to end, starting half a gap in. With
        // 4800 m of lane the gap would be 160 m, the first car at 80 m and the last at 4720 m.
        const float spacing = total / kCars;
        float at = spacing * 0.5f;
        float start = 0;
        std::size_t lane = 0;
        for (int i = 0; i < kCars; ++i) {
            // Moves on to the lane that contains the position; start is the length of the lanes
            // already passed, so at - start is the distance into this one. The last car lies half
            // a gap short of the total, which keeps the index within the lanes.
            while (at > start + network_->lanes()[lane].length())
                start += network_->lanes()[lane++].length();
            TrafficCar& car = *engine_->Instantiate("Car")->GetComponent<TrafficCar>();
            car.player = &truck;
            car.PlaceOnLane(static_cast<int>(lane), at - start, 15.0f);
            cars_.push_back(&car);
            at += spacing;
        }
        // Runs 1500 steps of 0.02 s, 30 simulated seconds, so that measuring begins with traffic
        // under way and not with the cars as they were placed.
        for (int i = 0; i < 1500; ++i)
            Tick();
    }
    ~TrafficScene() {
        // The engine goes before the folder it was given as its content, and before physics_,
        // which it was set up with.
        engine_.reset();
        std::filesystem::remove_all(content_);
    }

    void Tick() { engine_->RunFrame(kStep); }
    int NearCount() const {
        int near = 0;
        for (const TrafficCar* car : cars_)
            near += car->isNear() ? 1 : 0;
        return near;
    }

  private:
    // Lays 10 by 5 tiles that cover x from -500 to 500 and z from -230 to 270, beyond the loop on
    // every side. Each is 1 m thick and centred at -0.5, so its top is at height 0, where the road
    // points lie.
    void Ground() {
        for (float x = -kHalfWidth - 50; x < kHalfWidth + 50; x += 100) {
            for (float z = -kHalfDepth - 50; z < kHalfDepth + 50; z += 100) {
                GameObject& tile = engine_->world().CreateObject("Ground");
                tile.SetLayer(8);
                tile.transform().SetPosition({x + 50, -0.5f, z + 50});
                tile.AddComponent<BoxCollider>().SetSize({100, 1, 100});
            }
        }
    }

    // Builds the loop from four segments, each a straight followed by the quarter turn at its end.
    // A segment's last point is the next one's first, so the four close into a ring; side 0 runs
    // from (-390, -180) to (390, -180) and turns to end at (450, -120).
    GameObject& Loop() {
        World& world = engine_->world();
        GameObject& roads = world.CreateObject("Roads");
        const float pi = 3.14159265f;
        const float cx[4] = {kHalfWidth - kRadius, kHalfWidth - kRadius, -kHalfWidth + kRadius,
                             -kHalfWidth + kRadius};
        const float cz[4] = {-kHalfDepth + kRadius, kHalfDepth - kRadius, kHalfDepth - kRadius,
                             -kHalfDepth + kRadius};
        for (int side = 0; side < 4; ++side) {
            // The corner the straight leaves from is the one before this side's own: side 0 starts
            // at corner 3.
            const int from = (side + 3) % 4;
            // The direction from a corner's centre out to the straight: -90, 0, 90 and 180 degrees
            // for the four sides.
            const float angle = -pi / 2 + static_cast<float>(side) * pi / 2;
            GameObject& segment = world.CreateObject("Side", &roads);
            segment.AddComponent<Spline>();
            std::vector<glm::vec3> points;
            const glm::vec3 a(cx[from] + kRadius * std::cos(angle), 0,
                              cz[from] + kRadius * std::sin(angle));
            const glm::vec3 b(cx[side] + kRadius * std::cos(angle), 0,
                              cz[side] + kRadius * std::sin(angle));
            // One point per 20 m: 39 on a long straight of 780 m, 12 on a short one of 240 m. The
            // loop stops short of b because the turn's first point is b, which would otherwise
            // appear twice.
            const int steps = static_cast<int>(glm::length(b - a) / 20.0f);
            for (int i = 0; i < steps; ++i)
                points.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
            // Ten points 10 degrees apart, both ends of the quarter turn included.
            for (int i = 0; i <= 9; ++i) {
                const float turn = angle + static_cast<float>(i) * pi / 18;
                points.emplace_back(cx[side] + kRadius * std::cos(turn), 0,
                                    cz[side] + kRadius * std::sin(turn));
            }
            // The points become children in the order of travel. Their parents are never moved
            // from the origin, so local positions equal world ones.
            for (std::size_t i = 0; i < points.size(); ++i)
                world.CreateObject("P", &segment).transform().SetLocalPosition(points[i]);
        }
        return roads;
    }

    std::filesystem::path content_;
    PhysicsWorld physics_;
    std::unique_ptr<Engine> engine_;
    TrafficNetwork* network_ = nullptr;
    std::vector<TrafficCar*> cars_;
};

// Built on the first call and then shared, so repetitions carry on from where the cars stand and
// the costly set-up stays out of the timed loop.
TrafficScene& Scene() {
    static TrafficScene scene;
    return scene;
}

// Everything one fixed step of the traffic costs: the brains, the kinematic cars, the near
// cars' wheels and engines, and the physics step.
void BM_FixedStepWithThirtyTrafficCars(benchmark::State& state) {
    TrafficScene& scene = Scene();
    double near = 0;
    for (auto _ : state) {
        scene.Tick();
        // Summed on each step because the number of near cars varies as they pass the truck; the
        // counter below reports the mean, so 4 near cars on half the steps and 6 on the rest would
        // show as 5.
        near += scene.NearCount();
    }
    state.counters["cars"] = kCars;
    state.counters["near"] = near / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FixedStepWithThirtyTrafficCars)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
