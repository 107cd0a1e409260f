#include "app/HeadlessBackends.h"

#include "platform/core/Engine.h"

namespace lh {

HeadlessBackends::HeadlessBackends(Engine& engine)
    : engine_(engine),
      models_(engine.resources().folders(), engine.log()),
      audio_(engine.clock()),
      renderer_(engine) {
    engine.Provide(models_);
    engine.Provide(input_);
    engine.Provide(scriptedInput_);
    engine.Provide<Haptics>(scriptedInput_);
    engine.Provide(physics_);
    // Ten iterations keep the fifth-wheel joint tight under a loaded trailer.
    physics_.SetSolverIterations(10);
    engine.Provide(vehicleSettings_);
    engine.Provide<AudioDevice>(audio_);
    engine.Provide<Renderer>(renderer_);
    engine.Provide<DisplayPacing>(pacing_);
    // Input first, so that what the console queued is there when the frame's hooks run.
    engine.AddSystem(scriptedInput_);
    engine.AddSystem(physics_);
    engine.AddSystem(audio_);
    engine.AddSystem(renderer_);
}

HeadlessBackends::~HeadlessBackends() {
    engine_.world().ReplaceScene("");
    engine_.RemoveSystem(renderer_);
    engine_.RemoveSystem(audio_);
    engine_.RemoveSystem(physics_);
    engine_.RemoveSystem(scriptedInput_);
}

}  // namespace lh
