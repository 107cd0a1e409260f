#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/base/Result.h"
#include "platform/core/Clock.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"

namespace lh {

struct EngineConfig {
    std::filesystem::path contentDir;
    std::filesystem::path generatedContentDir =
        {};                             // what the build's generators wrote; may be empty
    std::optional<std::uint64_t> seed;  // none: seeded from the operating system
    ProfileStores stores;               // not owned; must outlive the engine
};

// The engine context of one run: the only global of the game. Constructing one makes it
// current; it stays current until it is destroyed. The frame order is described in
// platform/core/README.md.
class Engine {
  public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Reads the layers and tags of the content folder; call once before loading content.
    Status LoadProjectSettings();

    ProfileStores& Stores() { return config_.stores; }
    const Log& log() const { return log_; }
    Log& log() { return log_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    ComponentRegistry& registry() { return registry_; }
    const ProjectSettings& settings() const { return settings_; }
    Resources& resources() { return resources_; }
    SequenceScheduler& sequences() { return sequences_; }
    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }
    Screen& screen() { return screen_; }

    // One frame of the game after realDelta seconds of real time.
    void RunFrame(double realDelta);

    // Backend services (the renderer, audio, input, physics) by their interface type, so
    // that components reach the twin the app picked. Not owned; they must outlive the engine's
    // use of them.
    template <class Service>
    void Provide(Service& service) {
        services_[std::type_index(typeid(Service))] = &service;
    }
    template <class Service>
    Service* Get() const {
        const auto found = services_.find(std::type_index(typeid(Service)));
        return found == services_.end() ? nullptr : static_cast<Service*>(found->second);
    }
    // A system joins every frame from now on, after the ones added before it.
    void AddSystem(EngineSystem& system) { systems_.push_back(&system); }
    void RemoveSystem(EngineSystem& system) { std::erase(systems_, &system); }

    // A new instance of a template under parent (a scene root for nullptr), named after the
    // template's root with "(Clone)" appended; nullptr, with the reason logged, if the
    // template is missing or broken.
    GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);

    void ApplicationPause(bool paused) { world_.BroadcastApplicationPause(paused); }
    void ApplicationQuit() { world_.BroadcastApplicationQuit(); }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    EngineConfig config_;
    Engine* previous_ = nullptr;
    Log log_;
    Clock clock_;
    Random random_;
    ComponentRegistry registry_;
    ProjectSettings settings_;
    Resources resources_;
    SequenceScheduler sequences_;
    World world_;
    ObjectBuilder builder_;
    SceneManager scenes_;
    Screen screen_;
    std::unordered_map<std::type_index, void*> services_;
    std::vector<EngineSystem*> systems_;
    bool quitRequested_ = false;
};

}  // namespace lh
