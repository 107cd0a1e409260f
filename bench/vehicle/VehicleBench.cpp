// One fixed step of the driving scene's physics: the player's tractor with a hitched trailer
// and 30 traffic cars, every one on ray-cast wheels, on a road mesh of 120,050 triangles.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/GroundCast.h"
#include "platform/kits/vehicle/Trailer.h"
#include "platform/kits/vehicle/VehicleWheel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace lh {
namespace {

// Both benchmarks measure one shared scene, built on first use and kept for the rest of the
// process. Its constructor lays the road, places the vehicles on concentric rings and runs the
// simulation until they are moving steadily. From then on each tick runs one engine frame, in
// which a driver component on every car turns its position and speed into steering, throttle and
// brake. The wheels are collected as they are created, so that one benchmark can count those on
// the ground after stepping, and the other can repeat their ground casts without moving anything.
constexpr int kRoadLayer = 8;
constexpr double kStep = 0.02;
constexpr int kCells = 245;  // squares a side: 2 x 245^2 = 120,050 triangles
constexpr float kCell = 4.0f;
constexpr int kTrafficCars = 30;

// Keeps a vehicle on a circle round the origin at a steady speed, so that the scene looks the
// same however long the benchmark runs: every vehicle has a ring of its own.
class RingDriver : public Component {
  public:
    float radius = 50.0f;
    float kmh = 50.0f;

  protected:
    void Update() override {
        // The pointer is used unchecked, so a RingDriver must sit on an object that already has a
        // CarController.
        CarController* car = GetComponent<CarController>();
        const glm::vec3 at = transform().position();
        // The aim point lies a fixed 15 m of arc ahead, so the angle shrinks as the ring grows:
        // 0.375 rad at radius 40, 0.06 rad at radius 250. Adding it makes every vehicle circle
        // towards increasing angle, from +x to +z.
        const float angle = std::atan2(at.z, at.x) + kLookAhead / radius;
        const glm::vec3 aim(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
        glm::vec3 to = aim - at;
        glm::vec3 forward = transform().forward();
        // Heights are dropped so that pitch on the springs and ripples in the road do not leak
        // into the steering angle.
        to.y = forward.y = 0.0f;
        // This is the signed angle about y from the heading to the aim point. Neither vector needs
        // normalizing, as their lengths scale both arguments of atan2 alike.
        const float turn = std::atan2(glm::cross(forward, to).y, glm::dot(forward, to));
        const float error = kmh - car->speed();
        // Full lock is reached when the aim point is a third of a radian, about 19 degrees, off
        // the heading.
        car->SetSteering(std::clamp(turn * 3.0f, -1.0f, 1.0f));
        // Throttle and brake take opposite signs of the error, so they are never applied together.
        // With a target of 45, a speed of 43 gives throttle 0.6 and no brake, and 47 gives brake
        // 0.4 and no throttle.
        car->SetThrottle(std::clamp(error * 0.3f, 0.0f, 1.0f));
        car->SetBrake(std::clamp(-error * 0.2f, 0.0f, 1.0f));
    }

  private:
    static constexpr float kLookAhead = 15.0f;
};

// Where vehicle i of the scene starts: on its own ring, facing along it.
void PlaceOnRing(GameObject& object, int i, float kmh) {
    // Rings are 7 m apart: traffic cars 0 to 29 get radii 40 to 243, and the tractor, placed as
    // number 30, gets 250. All lie well inside the road, which reaches 490 m from the origin along
    // each axis.
    const float radius = 40.0f + 7.0f * static_cast<float>(i);
    const float angle = 0.7f * static_cast<float>(i);
    object.transform().SetPosition({radius * std::cos(angle), 0.05f, radius * std::sin(angle)});
    // Turning +z by this yaw gives (-sin, 0, cos), the tangent towards increasing angle, which is
    // the way RingDriver steers. Facing the other way, a vehicle would start with a U-turn.
    object.transform().SetRotation(
        glm::angleAxis(std::atan2(-std::sin(angle), std::cos(angle)), glm::vec3(0, 1, 0)));
    RingDriver& driver = object.AddComponent<RingDriver>();
    driver.radius = radius;
    driver.kmh = kmh;
}

class DrivingScene {
  public:
    // The order matters: settings and physics are in place before any object is created, and the
    // tractor is on its ring before the trailer is lined up behind it. The closing 1500 steps of
    // 0.02 s simulate 30 seconds.
    DrivingScene()
        : content_(std::filesystem::temp_directory_path() /
                   ("lh-vehicle-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(content_);
        // "Road" stands at index 8 of the list, which has to agree with kRoadLayer. The temporary
        // stream closes at the end of this statement, so the file is complete before
        // LoadProjectSettings runs.
        std::ofstream(content_ / "project.json")
            << R"({"layers": ["Default", "", "", "", "", "", "", "", "Road"], "tags": []})";
        engine_ =
            std::make_unique<Engine>(EngineConfig{.contentDir = content_, .seed = 1, .stores = {}});
        (void)engine_->LoadProjectSettings();
        engine_->AddSystem(physics_);
        engine_->Provide<PhysicsWorld>(physics_);
        physics_.SetSolverIterations(10);
        Road();
        CarController& truck = Tractor();
        PlaceOnRing(truck.gameObject(), kTrafficCars, 60.0f);
        Trailer(truck);
        for (int i = 0; i < kTrafficCars; ++i) {
            CarController& car = TrafficCar();
            PlaceOnRing(car.gameObject(), i, 45.0f);
            car.SetAiDriven(true);
        }
        // Settle on the springs and get up to speed before anything is timed.
        for (int i = 0; i < 1500; ++i)
            engine_->RunFrame(kStep);
    }
    ~DrivingScene() {
        // The engine goes while physics_, which it was given as a system, is still alive, and
        // before its content folder is deleted.
        engine_.reset();
        std::filesystem::remove_all(content_);
    }

    void Tick() { engine_->RunFrame(kStep); }
    PhysicsWorld& physics() { return physics_; }
    const std::vector<VehicleWheel*>& wheels() const { return wheels_; }

  private:
    // Builds a square grid centred on the origin, from -490 to 490 m on both axes, with 246 x 246
    // vertices. The ripple stays within 5 cm of zero, so vehicles placed at height 0.05 never
    // start with their origin below the surface.
    void Road() {
        std::vector<glm::vec3> vertices;
        std::vector<std::uint32_t> triangles;
        const float origin = -kCell * kCells / 2;
        for (int z = 0; z <= kCells; ++z) {
            for (int x = 0; x <= kCells; ++x) {
                const float px = origin + kCell * static_cast<float>(x);
                const float pz = origin + kCell * static_cast<float>(z);
                vertices.emplace_back(px, 0.05f * std::sin(px * 0.3f) * std::cos(pz * 0.2f), pz);
            }
        }
        // A row holds one vertex more than it has squares, hence the stride of 246: at(3, 2) is
        // 495.
        const auto at = [](int x, int z) {
            return static_cast<std::uint32_t>(z * (kCells + 1) + x);
        };
        for (int z = 0; z < kCells; ++z) {
            for (int x = 0; x < kCells; ++x) {
                // Both triangles of a square are wound so that the cross product of their edges
                // points up, +y. Keep that order if the grid changes.
                triangles.insert(triangles.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
                triangles.insert(triangles.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
            }
        }
        GameObject& road = engine_->world().CreateObject("Road");
        road.SetLayer(kRoadLayer);
        (void)road.AddComponent<MeshCollider>().SetMesh(std::move(vertices), std::move(triangles));
    }

    void Box(GameObject& parent, glm::vec3 center, glm::vec3 size) {
        GameObject& box = engine_->world().CreateObject("Box", &parent);
        box.transform().SetLocalPosition(center);
        box.AddComponent<BoxCollider>().SetSize(size);
    }
    // Every wheel has to be made here, since wheels_ is what the benchmarks count and cast from.
    // The caller adjusts the returned wheel; the scene ends up with 6 on the tractor, 6 on the
    // trailer and 4 on each traffic car.
    VehicleWheel& Wheel(GameObject& parent, glm::vec3 mount) {
        GameObject& object = engine_->world().CreateObject("Wheel", &parent);
        object.transform().SetLocalPosition(mount);
        VehicleWheel& wheel = object.AddComponent<VehicleWheel>();
        wheels_.push_back(&wheel);
        return wheel;
    }

    CarController& Tractor() {
        GameObject& truck = engine_->world().CreateObject("Truck");
        Box(truck, {0, 1.3f, 0}, {2.5f, 0.8f, 6.4f});
        Box(truck, {0, 2.6f, 2.0f}, {2.5f, 2.4f, 2.2f});
        for (const float side : {-1.0f, 1.0f}) {
            Wheel(truck, {side, 0.72f, 2.2f}).steer = true;
            for (const float z : {-1.4f, -2.75f})
                Wheel(truck, {side, 0.72f, z}).drive = true;
        }
        Rigidbody& body = truck.AddComponent<Rigidbody>();
        body.SetMass(8000);
        body.SetCenterOfMass({0, 1.1f, 0.3f});
        CarController& car = truck.AddComponent<CarController>();
        car.KillOrStartEngine(true);
        return car;
    }

    void Trailer(CarController& truck) {
        const Transform& tractor = truck.transform();
        GameObject& object = engine_->world().CreateObject("Trailer");
        object.transform().SetRotation(tractor.rotation());
        // With the trailer's origin 7.2 m behind the tractor's and the same rotation, the hitch
        // anchor at z 5.3 falls at z -1.9 in the tractor's frame, between its two rear axles. Move
        // one of these numbers and the other must follow.
        object.transform().SetPosition(tractor.TransformPoint({0, 0, -7.2f}));
        Box(object, {0, 2.8f, 0}, {2.5f, 2.8f, 13.0f});
        for (const float side : {-1.0f, 1.0f}) {
            for (const float z : {-3.5f, -4.8f, -6.1f})
                Wheel(object, {side, 0.72f, z});
        }
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetMass(20000);
        body.SetCenterOfMass({0, 2.0f, 0});
        ConfigurableJoint& hitch = object.AddComponent<ConfigurableJoint>();
        hitch.anchor = {0, 1.3f, 5.3f};
        hitch.connectedBody = truck.GetComponent<Rigidbody>();
        // The qualified name is needed because this method, also called Trailer, hides the class
        // inside DrivingScene.
        lh::Trailer& trailer = object.AddComponent<lh::Trailer>();
        trailer.SetCarController(&truck);
        trailer.SetConnected(true);
    }

    CarController& TrafficCar() {
        GameObject& object = engine_->world().CreateObject("Traffic Car");
        Box(object, {0, 1.1f, 0}, {1.8f, 0.7f, 4.3f});
        for (const float side : {-0.78f, 0.78f}) {
            for (const float z : {1.35f, -1.35f}) {
                VehicleWheel& wheel = Wheel(object, {side, 0.5f, z});
                wheel.radius = 0.32f;
                // Suspension plus radius makes a ground cast of 0.52 m from a mount 0.5 m up, so
                // it reaches just 2 cm below the car's origin when the car is level.
                wheel.suspensionDistance = 0.2f;
                wheel.spring = 35000;
                wheel.damper = 3000;
                wheel.brakeForce = 5000;
                // Only the front pair, at z 1.35, both steers and drives.
                wheel.steer = z > 0;
                wheel.drive = z > 0;
            }
        }
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetMass(1300);
        // This is below the collider box, whose underside is at 0.75, which helps the car stay
        // upright in its constant turn.
        body.SetCenterOfMass({0, 0.55f, 0});
        CarController& car = object.AddComponent<CarController>();
        CarSettings settings;
        settings.idleRpm = 800;
        settings.clutchRpm = 1200;
        settings.maxRpm = 6000;
        // The points run from idleRpm to maxRpm, so change those limits and the curve together.
        settings.torqueCurve = {{800, 120}, {2500, 200}, {4500, 190}, {6000, 140}};
        settings.gearRatios = {3.6f, 2.1f, 1.4f, 1.0f, 0.8f};
        settings.reverseRatio = 3.4f;
        settings.finalDrive = 3.9f;
        settings.lightUpshiftRpm = 2500;
        settings.upshiftRpm = 5500;
        settings.downshiftRpm = 1500;
        settings.engineBrakeTorque = 40;
        settings.dragArea = 0.7f;
        settings.maxSpeed = 50;
        (void)car.SetSettings(settings);
        car.KillOrStartEngine(true);
        return car;
    }

    std::filesystem::path content_;
    PhysicsWorld physics_;
    std::unique_ptr<Engine> engine_;
    // These are borrowed pointers: the wheels belong to objects in the engine's world and must not
    // be used once engine_ is reset.
    std::vector<VehicleWheel*> wheels_;
};

DrivingScene& Scene() {
    // Repeated calls of the benchmark functions continue with the same moving scene instead of
    // paying for the build and the settling again.
    static DrivingScene scene;
    return scene;
}

// Everything one fixed step costs: every vehicle's wheels cast, spring and grip, then
// PhysicsWorld::FixedStep advances the bodies and the joint.
void BM_FixedStepWithRigAndTraffic(benchmark::State& state) {
    // Fetched ahead of the timed loop, so that a first call's construction is not measured.
    DrivingScene& scene = Scene();
    for (auto _ : state)
        scene.Tick();
    // Proof that the scene stayed what it claims to be: every wheel on the road.
    double grounded = 0;
    // This reads the state after the last step only; "grounded" equals "wheels" when no wheel is
    // in the air at that moment.
    for (const VehicleWheel* wheel : scene.wheels())
        grounded += wheel->isGrounded() ? 1 : 0;
    state.counters["wheels"] = static_cast<double>(scene.wheels().size());
    state.counters["grounded"] = grounded;
}
BENCHMARK(BM_FixedStepWithRigAndTraffic)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The ground casts of all 132 wheels alone, as a step makes them.
void BM_GroundCastsOfAllWheels(benchmark::State& state) {
    // Nothing here ticks the scene, so every iteration casts from the same wheel poses, those left
    // by whatever ran before.
    DrivingScene& scene = Scene();
    // The mask has only bit 8 set, so the casts consider the road and not the vehicles' own boxes,
    // which are not put on that layer.
    std::uint32_t mask = 1u << kRoadLayer;
    for (auto _ : state) {
        for (VehicleWheel* wheel : scene.wheels()) {
            const Transform& at = wheel->transform();
            // DoNotOptimize keeps the otherwise unused result alive, so the compiler cannot drop
            // the work being timed.
            benchmark::DoNotOptimize(CastGround(scene.physics(), at.position(), -at.up(),
                                                wheel->suspensionDistance + wheel->radius, mask));
        }
    }
}
BENCHMARK(BM_GroundCastsOfAllWheels)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
