/*
 * Gives vehicle tests a small running world: an engine over a temporary content folder, with
 * physics and the vehicle components registered. A test usually lays ground, builds a tractor on
 * it and may hitch a trailer to that tractor, since the trailer is placed from the truck's current
 * pose. It then sets controls or speeds, which take no time by themselves, and moves the clock on
 * with Frames or Simulate. Log messages and the contact logs' shared list gather in the fixture,
 * so both must outlive the engine.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/Trailer.h"
#include "platform/kits/vehicle/VehicleComponents.h"
#include "platform/kits/vehicle/VehicleInputs.h"
#include "platform/kits/vehicle/VehicleWheel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/ContactLog.h"
#include "support/TempDir.h"

namespace lh::test {

// Where the tractor's fifth wheel and the trailer's kingpin sit, in their own objects.
inline constexpr glm::vec3 kFifthWheel{0.0f, 1.3f, -1.9f};
inline constexpr glm::vec3 kKingpin{0.0f, 1.3f, 5.3f};

// An engine with physics over a content folder of its own whose layer 8 is "Road", stepping
// one physics step per frame.
class VehicleTest : public ::testing::Test {
  protected:
    // The folder and project.json have to be on disk before LoadProjectSettings reads them. The
    // unnamed ofstream closes at the end of its statement, which flushes the text in time.
    VehicleTest() : content_("lh-vehicle") {
        std::filesystem::create_directories(content_ / "templates");
        std::ofstream(content_ / "project.json")
            << R"({"layers": ["Default", "", "", "", "", "UI", "", "", "Road"],
                   "tags": ["Untagged", "Player", "Trailer", "MainCamera"]})";
        engine_ = std::make_unique<Engine>(
            EngineConfig{.contentDir = content_.Path(), .seed = 7, .stores = {}});
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor. A failed load is reported and the set-up carries on.
        EXPECT_TRUE(engine_->LoadProjectSettings().ok());
        engine_->AddSystem(physics_);
        engine_->Provide<PhysicsWorld>(physics_);
        physics_.SetSolverIterations(10);
        RegisterPhysicsComponents(engine_->registry());
        RegisterVehicleComponents(engine_->registry());
        // The sink is set last, so messages_ holds only what is logged after the set-up. The view
        // is copied into a string because it need not live longer than the call.
        engine_->log().SetSink(
            [this](LogLevel, std::string_view message) { messages_.emplace_back(message); });
    }
    // The engine goes first, while physics_, the content folder and the lists that its sink and
    // contact logs point to are still alive.
    ~VehicleTest() override { engine_.reset(); }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    PhysicsWorld& physics() { return physics_; }
    double step() const { return engine_->clock().FixedDeltaTime(); }
    // Changes what step() returns, and with it how many frames Simulate runs, so call it before
    // Simulate.
    void SetStep(double seconds) { engine_->clock().SetFixedDeltaTime(seconds); }
    void Frames(long count) {
        for (long i = 0; i < count; ++i)
            engine_->RunFrame(step());
    }
    // Rounds to the nearest whole frame, since the division may land just under one. With a step
    // of 0.02 s, 1.5 s runs 75 frames, while 0.005 s rounds to none.
    void Simulate(double seconds) { Frames(std::lround(seconds / step())); }

    // A static slab on the road layer whose top is at y = 0.
    GameObject& Ground(glm::vec3 center = {0, 0, 0}, glm::vec3 size = {600, 1, 1200}) {
        GameObject& ground = world().CreateObject("Ground");
        ground.SetLayer(kRoadLayer);
        // The 0.5 is half the default thickness of 1. With another size.y the top moves: a
        // thickness of 3 puts it at 1.5 - 0.5 = 1 above center.y.
        ground.transform().SetPosition(center - glm::vec3(0, 0.5f, 0));
        ground.AddComponent<BoxCollider>().SetSize(size);
        return ground;
    }

    // A static wall on the default layer, which wheels do not stand on.
    GameObject& Wall(glm::vec3 center, glm::vec3 size) {
        GameObject& wall = world().CreateObject("Wall");
        wall.transform().SetPosition(center);
        wall.AddComponent<BoxCollider>().SetSize(size);
        return wall;
    }

    // Logs made here all write to the one lines_ vector through a pointer, so the fixture must
    // outlive the objects.
    ContactLog& Listen(GameObject& object) {
        ContactLog& log = object.AddComponent<ContactLog>();
        log.lines = &lines_;
        return log;
    }

    void Write(const std::string& relative, const std::string& text) {
        content_.Write(relative, text);
    }

    // A 6x4 tractor of 8 t whose origin stands on the ground at position, facing +z, with its
    // engine running.
    CarController& Tractor(glm::vec3 position = {0, 0, 0}, float mass = 8000.0f) {
        // The boxes and wheels are children of the truck and are in place before the Rigidbody and
        // the CarController are added. Keep that order when adding parts.
        GameObject& truck = world().CreateObject("Truck");
        truck.transform().SetPosition(position);
        Box(truck, "Frame", {0, 1.3f, 0}, {2.5f, 0.8f, 6.4f});
        Box(truck, "Cab", {0, 2.6f, 2.0f}, {2.5f, 2.4f, 2.2f});
        // Only a marked position, with no collider. The tractor's Rigidbody is given no centre of
        // mass here, unlike the trailer's.
        world().CreateObject("COM", &truck).transform().SetLocalPosition({0, 1.1f, 0.3f});
        GameObject& wheels = world().CreateObject("Wheel Colliders", &truck);
        // Three wheels a side make six, and the four rear ones drive, hence 6x4. The rear axles at
        // z = -1.4 and -2.75 lie on either side of the fifth wheel at -1.9, so the trailer's load
        // presses mainly on the driven wheels.
        for (const float side : {-1.0f, 1.0f}) {
            Wheel(wheels, "Front", {side, kMountHeight, 2.2f}).steer = true;
            for (const float z : {-1.4f, -2.75f}) {
                VehicleWheel& rear = Wheel(wheels, "Rear", {side, kMountHeight, z});
                rear.drive = true;
                rear.handbrake = true;
            }
        }
        truck.AddComponent<Rigidbody>().SetMass(mass);
        CarController& car = truck.AddComponent<CarController>();
        car.KillOrStartEngine(true);
        return car;
    }

    // A three-axle semi-trailer of the given mass whose kingpin sits over the truck's fifth
    // wheel, hitched to it.
    Trailer& HitchedTrailer(CarController& truck, float mass = 20000.0f) {
        // Reads the truck's pose once, so put the truck where it belongs before hitching; moving
        // it alone afterwards would pull the hitch apart.
        const Transform& tractor = truck.transform();
        GameObject& object = world().CreateObject("Trailer");
        object.SetTag("Trailer");
        object.transform().SetRotation(tractor.rotation());
        // Turns the kingpin offset with the tractor, so both hitch points coincide at any heading
        // and the joint starts without a gap. For a tractor at the origin facing +z this gives (0,
        // 1.3, -1.9) - (0, 1.3, 5.3) = (0, 0, -7.2), which also leaves the trailer's origin on the
        // ground.
        object.transform().SetPosition(tractor.TransformPoint(kFifthWheel) -
                                       tractor.rotation() * kKingpin);
        Box(object, "Body", {0, 2.8f, 0}, {2.5f, 2.8f, 13.0f});
        GameObject& wheels = world().CreateObject("Wheel Colliders", &object);
        for (const float side : {-1.0f, 1.0f}) {
            for (const float z : {-3.5f, -4.8f, -6.1f})
                Wheel(wheels, "Axle", {side, kMountHeight, z}).handbrake = true;
        }
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        // Sits 0.8 below the middle of the body box, which is at 2.8. Lengthwise it is 5.3 behind
        // the kingpin and 4.8 ahead of the middle axle, so with evenly loaded axles about 4.8 /
        // 10.1, or 48 %, of the weight rests on the truck.
        body.SetCenterOfMass({0, 2.0f, 0});
        ConfigurableJoint& hitch = object.AddComponent<ConfigurableJoint>();
        hitch.anchor = kKingpin;
        // The joint belongs to the trailer and needs the truck's Rigidbody to exist already, which
        // Tractor sees to.
        hitch.connectedBody = truck.GetComponent<Rigidbody>();
        Trailer& trailer = object.AddComponent<Trailer>();
        trailer.SetCarController(&truck);
        trailer.SetConnected(true);
        return trailer;
    }

    // Drives the truck the way a test driver would: one set of controls, held.
    static void Hold(CarController& car, float throttle, float brake = 0, float steering = 0) {
        // Starts from fresh inputs, so a control not named here falls back to its default rather
        // than keeping the value of an earlier call.
        VehicleInputs inputs;
        inputs.throttle = throttle;
        inputs.brake = brake;
        inputs.steering = steering;
        car.SetInputs(inputs);
    }

    // Puts a standing rig in motion at a speed along its heading, all bodies alike.
    static void Launch(const std::vector<Rigidbody*>& bodies, float metresPerSecond) {
        // Each body moves along its own forward direction, so truck and trailer get the same
        // velocity only while they are in line.
        for (Rigidbody* body : bodies)
            body->SetVelocity(body->transform().forward() * metresPerSecond);
    }

    // Index of "Road" in the layers list of project.json, counted from 0; the two must change
    // together.
    static constexpr int kRoadLayer = 8;
    // Height of the wheel mounts above their vehicle's origin, shared by tractor and trailer so
    // that both stand level on the same road.
    static constexpr float kMountHeight = 0.72f;

    std::vector<std::string> messages_;
    std::vector<std::string> lines_;

  private:
    // The collider sits on a child without a Rigidbody of its own, so several boxes can form one
    // body with the parent.
    GameObject& Box(GameObject& parent, const std::string& name, glm::vec3 center, glm::vec3 size) {
        GameObject& box = world().CreateObject(name, &parent);
        box.transform().SetLocalPosition(center);
        box.AddComponent<BoxCollider>().SetSize(size);
        return box;
    }
    VehicleWheel& Wheel(GameObject& parent, const std::string& name, glm::vec3 mount) {
        GameObject& wheel = world().CreateObject(name, &parent);
        wheel.transform().SetLocalPosition(mount);
        return wheel.AddComponent<VehicleWheel>();
    }

    // Members are destroyed in reverse order, so engine_ stays last, after the physics world and
    // the folder it uses.
    TempDir content_;
    PhysicsWorld physics_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace lh::test
