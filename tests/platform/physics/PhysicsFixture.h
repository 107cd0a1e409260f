/*
 * Gives each physics test a fresh engine, physics world and content folder, with helpers to build
 * objects and run time forward. Tests create objects through Floor and Box or straight in the
 * world, advance with Frames or Simulate, then look at transforms, queries, the contact lines and
 * the log messages. Physics components are registered by the constructor, so templates can name
 * them.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/ContactLog.h"
#include "support/TempDir.h"

namespace lh::test {

// An engine with the physics world added and provided, over a content folder of its own,
// stepping one physics step per frame.
class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() : content_("lh-physics") {
        std::filesystem::create_directories(content_ / "templates");
        engine_ = std::make_unique<Engine>(
            EngineConfig{.contentDir = content_.Path(), .seed = 7, .stores = {}});
        engine_->AddSystem(physics_);
        engine_->Provide<PhysicsWorld>(physics_);
        RegisterPhysicsComponents(engine_->registry());
        // The view is copied into a string, as the text it points to need not outlast the call.
        engine_->log().SetSink(
            [this](LogLevel, std::string_view message) { messages_.emplace_back(message); });
    }
    ~PhysicsTest() override { engine_.reset(); }

    Engine& engine() { return *engine_; }
    const std::filesystem::path& content() const { return content_.Path(); }
    World& world() { return engine_->world(); }
    PhysicsWorld& physics() { return physics_; }
    double step() const { return engine_->clock().FixedDeltaTime(); }

    void SetStep(double seconds) { engine_->clock().SetFixedDeltaTime(seconds); }
    // Each frame is given exactly one fixed step of time, so frames and physics steps stay equal
    // even after SetStep.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine_->RunFrame(step());
    }
    // Rounded, because a quotient that falls just under a whole number would otherwise lose a
    // step; 2 s at 0.02 is 100 frames.
    void Simulate(double seconds) { Frames(static_cast<int>(std::lround(seconds / step()))); }

    void Write(const std::string& relative, const std::string& text) {
        content_.Write(relative, text);
    }

    // A static slab whose top is at y = 0.
    GameObject& Floor(const std::string& name = "Floor") {
        GameObject& floor = world().CreateObject(name);
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({200, 1, 200});
        return floor;
    }
    // A dynamic box of 1 kg per cubic metre.
    GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1)) {
        GameObject& box = world().CreateObject(name);
        box.transform().SetPosition(position);
        box.AddComponent<BoxCollider>().SetSize(size);
        // Mass follows size, so a {1, 1, 4} box weighs 4 kg until a test sets another mass.
        box.AddComponent<Rigidbody>().SetMass(size.x * size.y * size.z);
        return box;
    }
    ContactLog& Listen(GameObject& object) {
        ContactLog& log = object.AddComponent<ContactLog>();
        // All listeners write to the same list, so lines from different objects stand in one
        // sequence.
        log.lines = &lines_;
        return log;
    }

    std::vector<std::string> lines_;
    std::vector<std::string> messages_;

  private:
    // Members are destroyed in reverse order, so the folder is removed last, after the engine that
    // was given its path.
    TempDir content_;
    // Before the engine, so that it outlives the objects the engine tears down.
    PhysicsWorld physics_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace lh::test
