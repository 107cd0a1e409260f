/*
 * Wires the engine's parts together, tracks which engine is current and drives each frame.
 * RunFrame fixes the order in which the clock, the world's passes, the timed sequences and the
 * added systems take their turns.
 */
#include "platform/core/Engine.h"

#include <cassert>
#include <random>

#include "platform/core/GameObject.h"

namespace lh {

namespace {

Engine* current = nullptr;

std::uint64_t SeedFrom(std::optional<std::uint64_t> seed) {
    if (seed) return *seed;
    std::random_device device;
    // One 32-bit draw fills the upper half of the seed and another the lower.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      previous_(current),
      random_(SeedFrom(config_.seed)),
      resources_(ContentFolders(config_.contentDir, config_.generatedContentDir)),
      sequences_(clock_, log_),
      world_(sequences_, log_),
      builder_(world_, registry_, resources_, settings_),
      scenes_(world_, builder_, resources_, clock_, registry_, log_) {
    // Set last, so code run by the members' constructors still sees the previous engine as
    // current.
    current = this;
}

Engine::~Engine() {
    // Hooks that run while the world goes down still see this engine as the current one.
    world_.ReplaceScene("");
    // Nested engines must be destroyed in reverse order of construction for this to restore the
    // right one.
    current = previous_;
}

Engine& Engine::Current() {
    assert(current && "no engine context: construct an lh::Engine first");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

Status Engine::LoadProjectSettings() {
    auto loaded = ProjectSettings::Load(config_.contentDir);
    if (!loaded) return loaded.error();
    settings_ = std::move(loaded.value());
    return {};
}

void Engine::RunFrame(double realDelta) {
    scenes_.BeginFrame();
    clock_.BeginFrame(realDelta);
    for (EngineSystem* system : systems_)
        system->BeginFrame();
    world_.RunPendingStarts();
    // With a step of 0.02, a first frame of 0.05 at time scale 1 runs two steps and leaves 0.01
    // for later frames.
    while (clock_.NextFixedStep()) {
        world_.FixedUpdatePass();
        for (EngineSystem* system : systems_)
            system->FixedStep(clock_.FixedDeltaTime());
    }
    // Repeated because the fixed steps may have added components that still await their Start.
    world_.RunPendingStarts();
    world_.UpdatePass();
    sequences_.ResumeDue();
    world_.LateUpdatePass();
    for (EngineSystem* system : systems_)
        system->EndFrame();
    world_.FlushDestroyed();
    scenes_.EndFrame();
}

GameObject* Engine::Instantiate(std::string_view templateName, GameObject* parent) {
    auto built = builder_.BuildTemplate(templateName);
    if (!built) {
        log_.Error(built.error().message);
        return nullptr;
    }
    auto& root = built.value();
    // Renamed before Attach, so the object enters the world under its final name.
    root->SetName(root->name() + "(Clone)");
    return &world_.Attach(std::move(root), parent);
}

}  // namespace lh
