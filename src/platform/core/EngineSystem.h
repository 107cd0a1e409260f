#pragma once

namespace lh {

// A backend service that takes part in every frame: input, physics, audio, rendering. The app
// picks the real or the headless twin and adds it to the engine; the engine calls the systems
// in the order they were added, at these points of the frame (platform/core/README.md).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;

    // Before anything else in the frame: read the devices.
    virtual void BeginFrame() {}
    // After the FixedUpdate of one fixed step of stepSeconds: advance the simulation.
    virtual void FixedStep(double /*stepSeconds*/) {}
    // After LateUpdate, when every object has moved: sound positions, cameras, the screen.
    virtual void EndFrame() {}
};

}  // namespace lh
