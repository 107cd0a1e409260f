#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/EngineHooks.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderComponents.h"
#include "support/MemoryStores.h"
#include "world/WorldComponents.h"

namespace lh::test {

// An engine with physics and a fresh profile over a content folder of its own, stepping one
// physics step per frame, with the world's components registered.
class ZonesTest : public ::testing::Test {
  protected:
    ZonesTest()
        : content_(std::filesystem::temp_directory_path() /
                   ("lh-zones-" + std::to_string(::getpid()) + "-" + NextId())) {
        std::filesystem::create_directories(content_ / "templates");
        engine_ = std::make_unique<Engine>(
            EngineConfig{.contentDir = content_, .seed = 11, .stores = {&plain_, &obscured_}});
        engine_->AddSystem(physics_);
        engine_->Provide<PhysicsWorld>(physics_);
        RegisterPhysicsComponents(engine_->registry());
        RegisterRenderComponents(engine_->registry());
        RegisterWorldComponents(engine_->registry());
    }
    ~ZonesTest() override {
        engine_.reset();
        std::filesystem::remove_all(content_);
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    const std::filesystem::path& content() const { return content_; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine_->RunFrame(engine_->clock().FixedDeltaTime());
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((content_ / relative).parent_path());
        std::ofstream(content_ / relative) << text;
    }

    // The object at a slash-separated path of roots and children, made where missing.
    GameObject& Make(std::string_view path) {
        GameObject* at = nullptr;
        while (!path.empty()) {
            const std::size_t slash = path.find('/');
            const std::string name(path.substr(0, slash));
            GameObject* next = at ? at->Find(name) : world().FindIncludingInactive("/" + name);
            at = next ? next : &world().CreateObject(name, at);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
        return *at;
    }

    // A static trigger box centred at x along the x axis.
    template <class Zone>
    Zone& MakeZone(const std::string& name, float x, float length) {
        GameObject& zone = world().CreateObject(name);
        zone.transform().SetPosition({x, 0, 0});
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({length, 10, 10});
        return zone.AddComponent<Zone>();
    }

    // A kinematic body with its 2 m box on a child object, as a truck's cab sits below the
    // tagged truck, parked far from every zone.
    GameObject& MakeVehicle(const std::string& name, const std::string& tag) {
        GameObject& body = world().CreateObject(name);
        body.SetTag(tag);
        body.transform().SetPosition({-1000, 0, 0});
        body.AddComponent<Rigidbody>().SetKinematic(true);
        GameObject& cab = world().CreateObject("Cab", &body);
        cab.AddComponent<BoxCollider>().SetSize({2, 2, 2});
        return body;
    }
    static Collider& ColliderOf(GameObject& vehicle) {
        return *vehicle.Find("Cab")->GetComponent<BoxCollider>();
    }

    static void Enter(Component& zone, GameObject& vehicle) {
        EngineHooks::TriggerEnter(zone, ColliderOf(vehicle));
    }
    static void Exit(Component& zone, GameObject& vehicle) {
        EngineHooks::TriggerExit(zone, ColliderOf(vehicle));
    }

    MemoryStore plain_;
    MemoryStore obscured_;

  private:
    static std::string NextId() {
        static int counter = 0;
        return std::to_string(++counter);
    }

    std::filesystem::path content_;
    // Before the engine, so that it outlives the objects the engine tears down.
    PhysicsWorld physics_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace lh::test
