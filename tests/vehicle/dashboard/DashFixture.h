/*
 * Test fixture that puts the game's dashboard template into a small scene with a drivable truck,
 * so that tests can press its buttons and read its gauges. The constructor prepares the engine,
 * physics and component registry, and Build, which each test calls itself, creates the scene and
 * fills in the pointers the helpers use. Time moves only through Frames, Seconds and Ticks.
 * Controllers outside the dashboard are replaced by small recording components placed where the
 * driving scene has them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/sky/Sky.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/VehicleWheel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "profile/Prefs.h"
#include "support/MemoryStores.h"
#include "vehicle/dashboard/CruiseThrottle.h"
#include "vehicle/dashboard/DashboardButtons.h"
#include "vehicle/dashboard/DashboardComponents.h"
#include "vehicle/dashboard/DashboardInputs.h"
#include "vehicle/dashboard/RoadsideRescue.h"
#include "vehicle/dashboard/WiperControl.h"

namespace lh::test {

// Stand-ins for the controllers the dashboard talks to, recording what they were told.
class FakeRescue : public Component, public RoadsideRescue {
  public:
    // One entry for each call, holding the isRewarded value it came with.
    std::vector<bool> rescues;
    int windowsOpened = 0;
    void ShowUI() override { ++windowsOpened; }
    void Rescue(bool isRewarded) override { rescues.push_back(isRewarded); }
};

// Keeps the full sequence of speeds, so a test can check the order and number of calls as well as
// the last value.
class FakeWipers : public Component, public WiperControl {
  public:
    std::vector<int> speeds;
    void SetWiperSpeed(int speed) override { speeds.push_back(speed); }
};

// Holds the throttle as a plain public value, which tests can both read and overwrite between
// frames.
class FakeScheme : public Component, public CruiseThrottle {
  public:
    float throttle = 0;
    float cruiseThrottle() const override { return throttle; }
    void SetCruiseThrottle(float value) override { throttle = value; }
};

// The driving scene's dashboard from the game's own template, over a truck standing on a road
// with its engine running, the lamps and sounds the cab controls switch, a sky at noon and a
// fresh profile with a 0.8 tank.
class DashTest : public ::testing::Test {
  protected:
    DashTest() {
        engine_ = std::make_unique<Engine>(EngineConfig{
            .contentDir = LH_GAME_CONTENT_DIR, .seed = 3, .stores = {&plain_, &obscured_}});
        EXPECT_TRUE(engine_->LoadProjectSettings().ok());
        engine_->AddSystem(physics_);
        engine_->Provide<PhysicsWorld>(physics_);
        physics_.SetSolverIterations(10);
        // The component types must be registered before Build instantiates the dashboard template,
        // which is made of them.
        ComponentRegistry& registry = engine_->registry();
        RegisterUiComponents(registry);
        RegisterPhysicsComponents(registry);
        RegisterDashboardComponents(registry);
        // Log messages are kept so that Build can show the first one if the template fails to
        // load.
        engine_->log().SetSink(
            [this](LogLevel, std::string_view message) { messages_.emplace_back(message); });
        Prefs::SetFuel(0.8f);
    }
    ~DashTest() override {
        // The scene is emptied while the engine, the physics and the stores still exist, so
        // components that use them on their way out find them alive.
        engine_->world().ReplaceScene("");
        engine_.reset();
    }

    // The scene, built in the order the driving scene's start-up leaves it.
    void Build() {
        World& world = engine_->world();
        GameObject& ground = world.CreateObject("Ground");
        ground.SetLayer(8);
        // The box is 1 high and centred at -0.5, which puts the road surface at y = 0.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({400, 1, 2000});

        GameObject& sky = world.CreateObject("Sky");
        sky_ = &sky.AddComponent<Sky>();
        // Stops the clock of the sky, so the light does not change while a test runs frames.
        sky_->progressTime = false;

        GameObject& trucks = world.CreateObject("Truck");
        truck_ = &world.CreateObject("Renault", &trucks);
        truck_->SetTag("Player");
        // Creates Chassis/Lights, which Lamps() looks up for the loop below, so it has to come
        // first.
        BuildBody(*truck_);
        for (const char* lamp :
             {"IndicatorLeft", "IndicatorRight", "HeadLight", "Brake", "Reverse"})
            world.CreateObject(lamp, Lamps()).SetActive(false);
        // Hangs below the HeadLight lamp made in the loop above, so it goes dark with it.
        GameObject& beam =
            world.CreateObject("Projector", truck_->Find("Chassis/Lights/HeadLight"));
        beam.AddComponent<Light>().type = LightType::Spot;
        GameObject& sounds = world.CreateObject("Sounds", truck_);
        for (const char* sound : {"Stick", "Blinker", "Reverse"})
            world.CreateObject(sound, &sounds).AddComponent<AudioSource>();

        GameObject& ui = world.CreateObject("UI", nullptr, true);
        GameObject& controls = world.CreateObject("Controls", &ui, true);
        scheme_ = &controls.AddComponent<FakeScheme>();
        GameObject& ccGroup = world.CreateObject("CC", &controls, true);
        cc_ = &world.CreateObject("CC", &ccGroup, true).AddComponent<Image>();
        GameObject& other = world.CreateObject("OtherButtons", &ui, true);
        hazard_ = &world.CreateObject("Hazard", &other, true).AddComponent<Image>();
        wiper_ = &world.CreateObject("Wiper", &other, true).AddComponent<Image>();
        GameObject& rescueMenu = world.CreateObject("RescueMenu", &ui, true);
        rescue_ = &rescueMenu.AddComponent<FakeRescue>();
        rescueMenu.SetActive(false);

        GameObject& assets = world.CreateObject("Assets");
        wipers_ = &world.CreateObject("Weather", &assets).AddComponent<FakeWipers>();

        GameObject* dash = engine_->Instantiate("UI/DashBoard", &ui);
        // A failed ASSERT returns from the function, so Build has to stay void and could not be
        // folded into the constructor.
        ASSERT_NE(dash, nullptr) << (messages_.empty() ? "" : messages_.front());
        dash->SetName("DashBoard");
        dash_ = dash;
        inputs_ = dash->GetComponent<DashboardInputs>();
        buttons_ = dash->GetComponent<DashboardButtons>();
        ASSERT_NE(inputs_, nullptr);
        ASSERT_NE(buttons_, nullptr);
        // One frame lets the new components start before the test touches them.
        Frames(1);
    }

    Engine& engine() { return *engine_; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine_->RunFrame(1.0 / 60.0);
    }
    // Rounds to whole frames: 0.55 s becomes 33 and 3.1 s becomes 186.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Runs frames until the dashboard's tick counter moves on: one tick of the gauges.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            const int before = inputs_->x;
            // Gives up on a tick after 30 frames, half a second, so a dashboard that has stopped
            // ticking fails the test's checks and does not hang it.
            for (int frame = 0; frame < 30 && inputs_->x == before; ++frame)
                Frames(1);
        }
    }

    GameObject* Lamps() const { return truck_->Find("Chassis/Lights"); }
    // Reads the lamp's own switch, whatever the state of its parents. The name must be one of the
    // lamps from Build, since the result of Find is used unchecked.
    bool LampOn(const char* name) const {
        return truck_->Find(std::string("Chassis/Lights/") + name)->activeSelf();
    }
    CarController& car() const { return *truck_->GetComponent<CarController>(); }
    Rigidbody& body() const { return *truck_->GetComponent<Rigidbody>(); }
    // Puts the truck in motion along its heading at a speed in km/h.
    void Launch(float kmh) { body().SetVelocity({0, 0, kmh / 3.6f}); }
    // The path is relative to the dashboard's root and must lead to an object with an Image.
    Image& DashImage(const std::string& path) const {
        return *dash_->Find(path)->GetComponent<Image>();
    }
    std::string DashText(const std::string& path) const {
        return dash_->Find(path)->GetComponent<Text>()->text;
    }
    // Takes the parents into account, so an element inside a hidden group counts as inactive.
    bool DashActive(const std::string& path) const {
        return dash_->Find(path)->activeInHierarchy();
    }

    // The engine gets pointers to both stores. They are declared before it and are therefore
    // destroyed after it.
    MemoryStore plain_;
    MemoryStore obscured_;
    std::vector<std::string> messages_;
    GameObject* truck_ = nullptr;
    GameObject* dash_ = nullptr;
    Sky* sky_ = nullptr;
    DashboardInputs* inputs_ = nullptr;
    DashboardButtons* buttons_ = nullptr;
    FakeScheme* scheme_ = nullptr;
    FakeRescue* rescue_ = nullptr;
    FakeWipers* wipers_ = nullptr;
    Image* cc_ = nullptr;
    Image* hazard_ = nullptr;
    Image* wiper_ = nullptr;

  private:
    // A two-axle tractor of 8 t on ray-cast wheels, engine running.
    void BuildBody(GameObject& truck) {
        World& world = engine_->world();
        GameObject& chassis = world.CreateObject("Chassis", &truck);
        world.CreateObject("Lights", &chassis);
        GameObject& frame = world.CreateObject("Frame", &truck);
        // The box is 0.8 high around y = 1.3, so it spans 0.9 to 1.7 and clears the road; the
        // truck stands on its wheels.
        frame.transform().SetLocalPosition({0, 1.3f, 0});
        frame.AddComponent<BoxCollider>().SetSize({2.5f, 0.8f, 6.4f});
        world.CreateObject("COM", &truck).transform().SetLocalPosition({0, 1.1f, 0.3f});
        GameObject& wheels = world.CreateObject("Wheel Colliders", &truck);
        // Two sides by two axles make four wheels. The front pair at z = 2.2 steers, and the rear
        // pair at z = -2 drives and takes the handbrake.
        for (const float side : {-1.0f, 1.0f}) {
            for (const float z : {2.2f, -2.0f}) {
                GameObject& wheel = world.CreateObject("Wheel", &wheels);
                wheel.transform().SetLocalPosition({side, 0.72f, z});
                VehicleWheel& w = wheel.AddComponent<VehicleWheel>();
                w.steer = z > 0;
                w.drive = z < 0;
                w.handbrake = z < 0;
            }
        }
        truck.AddComponent<Rigidbody>().SetMass(8000.0f);
        // Added last, when the body, the wheels and the centre of mass object are in place for it.
        truck.AddComponent<CarController>().KillOrStartEngine(true);
    }

    // Declared before the engine, which holds a reference to it, so that it outlives the engine.
    PhysicsWorld physics_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace lh::test
