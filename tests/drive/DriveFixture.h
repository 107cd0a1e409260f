/*
 * Gives the driving tests a complete engine over a temporary content folder, with a small scene,
 * real physics and in-memory stores. The constructor writes the files, creates the engine, hands
 * it its services and registers the component types. A test then adjusts preferences, launch flags
 * or content, calls Load, and moves time on with Frames. Loading again within one test keeps the
 * engine and the stores, which lets a test play a second start of the game.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "drive/DriveComponents.h"
#include "drive/Init.h"
#include "drive/LaunchMode.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/sky/SkyComponents.h"
#include "platform/kits/vehicle/VehicleComponents.h"
#include "platform/kits/vehicle/VehicleSettings.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "support/MemoryStores.h"
#include "support/TempDir.h"

namespace lh::test {

// A small driving scene with the objects the start-up looks for: the controller on the main
// camera, the gauges it fills, the truck's parent with the traffic spawner and the guidance
// arrow, a sky, and the test map, areas, truck and trailer templates of tests/drive/content.
inline constexpr const char* kDriveScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [
    {"type": "Camera"}, {"type": "VehicleCamera", "enabled": false}, {"type": "Init"}]},
  {"name": "UI", "layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
   "components": [{"type": "Canvas"}],
   "children": [
    {"name": "DashBoard", "rect": {"size": [800, 200]}, "children": [
      {"name": "Fuel", "rect": {}, "children": [
        {"name": "Radial", "rect": {}, "components": [{"type": "Image"}]}]},
      {"name": "TruckDamage", "rect": {}, "children": [
        {"name": "Radial", "rect": {}, "components": [{"type": "Image"}]}]},
      {"name": "BottomBg", "rect": {"position": [0, 40]}, "children": [
        {"name": "CurrentJob", "rect": {}, "components": [{"type": "Text", "text": ""}]}]},
      {"name": "RPM", "rect": {"position": [300, 20]}},
      {"name": "Fuel Button", "rect": {}}]},
    {"name": "Controls", "rect": {"position": [0, 10]}, "children": [
      {"name": "SteeeringWheel", "rect": {"position": [-600, -300], "size": [300, 300]}, "children": [
        {"name": "Steering Wheel", "rect": {"size": [300, 300]}}]}]},
    {"name": "StartEngine", "active": false, "rect": {}},
    {"name": "Warn", "active": false, "rect": {}},
    {"name": "Transition", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image", "color": [0, 0, 0, 1]}]}]},
  {"name": "Truck", "children": [
    {"name": "Camera", "children": [{"name": "TrafficSpawner", "position": [3, 3, 3]}]},
    {"name": "Arrow", "active": false,
     "components": [{"type": "FollowTarget"}, {"type": "LookAtTarget"}]}]},
  {"name": "Assets", "children": [{"name": "Sky Dome", "components": [{"type": "Sky"}]}]},
  {"template": "World/Map", "name": "Map"},
  {"template": "World/Areas", "name": "Areas"},
  {"name": "SpawnPoint", "tag": "SpawnPoint", "position": [5, 0, -5], "rotation": [0, 30, 0]}
]})";

// An engine over a content folder of its own holding that scene, with the test templates as
// the generated content, real physics and a fresh profile in memory.
class DriveTest : public ::testing::Test {
  protected:
    DriveTest() : content_("lh-drive") {
        std::filesystem::create_directories(content_ / "scenes");
        std::filesystem::copy_file(LH_GAME_CONTENT_DIR "/project.json", content_ / "project.json");
        // The temporary stream is destroyed at the end of this statement, so the scene is flushed
        // and closed before the engine exists.
        std::ofstream(content_ / "scenes" / "Drive.json") << kDriveScene;
        engine_ = std::make_unique<Engine>(EngineConfig{.contentDir = content_.Path(),
                                                        .generatedContentDir = LH_DRIVE_CONTENT_DIR,
                                                        .seed = 5,
                                                        .stores = {&plain, &obscured}});
        // An EXPECT and not an ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(engine_->LoadProjectSettings().ok());
        // Physics is handed over twice: as a system of the engine, and as a service that is looked
        // up by type.
        engine_->AddSystem(physics_);
        engine_->Provide<PhysicsWorld>(physics_);
        engine_->Provide<VehicleSettings>(vehicleSettings);
        engine_->Provide<LaunchMode>(launch);
        physics_.SetSolverIterations(10);
        // The scene names its components by type, so the types have to be registered before the
        // first Load.
        ComponentRegistry& registry = engine_->registry();
        RegisterUiComponents(registry);
        RegisterPhysicsComponents(registry);
        RegisterRenderComponents(registry);
        RegisterSkyComponents(registry);
        RegisterVehicleComponents(registry);
        RegisterDriveComponents(registry);
        // The sink captures this fixture and collects the log text in messages, so it must not be
        // called once the fixture is gone.
        engine_->log().SetSink(
            [this](LogLevel, std::string_view message) { messages.emplace_back(message); });
    }
    // Empties the scene while the engine, the physics world and the settings still exist, so that
    // components being destroyed can still reach them. The engine goes next, ahead of the other
    // members.
    ~DriveTest() override {
        engine_->world().ReplaceScene("");
        engine_.reset();
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }

    // Loads the scene: the controller's creation steps have run, no frame yet.
    Init& Load() {
        const Status loaded = engine_->scenes().LoadScene("Drive");
        EXPECT_TRUE(loaded.ok()) << loaded.message();
        // The returned reference belongs to the scene just loaded; after another Load, use the new
        // one.
        Init* init = world().Find("Main Camera")->GetComponent<Init>();
        EXPECT_NE(init, nullptr);
        return *init;
    }
    // Steps of a sixtieth of a second, so Frames(60 * 8) is eight seconds of game time and results
    // do not depend on the speed of the machine.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine_->RunFrame(1.0 / 60.0);
    }

    // The path is relative to the temporary content folder. Call it before Load when the start-up
    // should see the file.
    void Write(const std::string& relative, const std::string& text) {
        content_.Write(relative, text);
    }

    // The engine keeps pointers to both stores. They stay readable to tests, which check raw keys
    // such as "width" in them.
    MemoryStore plain;
    MemoryStore obscured;
    VehicleSettings vehicleSettings;
    LaunchMode launch;
    std::vector<std::string> messages;

  private:
    TempDir content_;
    PhysicsWorld physics_;
    // Declared last and therefore destroyed first, ahead of the physics world, settings and stores
    // that it was given.
    std::unique_ptr<Engine> engine_;
};

}  // namespace lh::test
