#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/Trailer.h"
#include "platform/kits/vehicle/VehicleInputs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace lh::test {

// The game's own content folders and the generated vehicles, with physics stepping once a
// frame. Templates are built exactly as the game builds them.
class ContentTest : public ::testing::Test {
  protected:
    ContentTest() {
        engine_ =
            std::make_unique<Engine>(EngineConfig{.contentDir = LH_CONTENT_DIR,
                                                  .generatedContentDir = LH_GENERATED_CONTENT_DIR,
                                                  .seed = 3,
                                                  .stores = {}});
        EXPECT_TRUE(engine_->LoadProjectSettings().ok());
        engine_->AddSystem(physics_);
        engine_->Provide<PhysicsWorld>(physics_);
        physics_.SetSolverIterations(10);
        // The game's whole registry: the templates name the game's components as well.
        RegisterGameComponents(engine_->registry());
        engine_->log().SetSink(
            [this](LogLevel, std::string_view message) { messages_.emplace_back(message); });
    }
    ~ContentTest() override { engine_.reset(); }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    void Frames(long count) {
        for (long i = 0; i < count; ++i)
            engine_->RunFrame(engine_->clock().FixedDeltaTime());
    }
    void Simulate(double seconds) {
        Frames(std::lround(seconds / engine_->clock().FixedDeltaTime()));
    }

    // A flat slab of road whose top is at y = 0.
    void Ground() {
        GameObject& ground = world().CreateObject("Ground");
        ground.SetLayer(engine_->settings().NameToLayer("Road"));
        ground.transform().SetPosition({0, -0.5f, 200});
        ground.AddComponent<BoxCollider>().SetSize({1200, 1, 1200});
    }

    // An instance of a template, failing the test when it cannot be built.
    GameObject& Place(const std::string& name, glm::vec3 position = {0, 0, 0}, float yaw = 0) {
        GameObject* object = engine_->Instantiate(name);
        EXPECT_NE(object, nullptr) << name << ": " << Messages();
        if (!object) throw std::runtime_error("no template " + name);
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles({0, yaw, 0});
        return *object;
    }

    static nlohmann::json Names() {
        std::ifstream in(std::string(LH_CONTENT_DIR) + "/names.json");
        return nlohmann::json::parse(in);
    }
    static std::vector<std::string> List(const std::string& key) {
        return Names().at(key).get<std::vector<std::string>>();
    }

    std::string Messages() const {
        std::string all;
        for (const std::string& m : messages_)
            all += m + "\n";
        return all;
    }

    std::vector<std::string> messages_;
    // Contact logs write here; it outlives the engine, whose teardown reports trigger exits.
    std::vector<std::string> contacts_;

  private:
    PhysicsWorld physics_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace lh::test
