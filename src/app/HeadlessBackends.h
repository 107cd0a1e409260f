#pragma once

#include "app/GameVehicleSettings.h"
#include "app/HeadlessPacing.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/model/ModelLibrary.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/NullRenderer.h"

namespace lh {

class Engine;

// The headless twin of every backend, joined to an engine for a scripted or demo run: input
// comes from the console, sound is silent, nothing is drawn, physics is real.
class HeadlessBackends {
  public:
    explicit HeadlessBackends(Engine& engine);
    // Unloads the scene first: its objects still talk to these backends as they go.
    ~HeadlessBackends();
    HeadlessBackends(const HeadlessBackends&) = delete;
    HeadlessBackends& operator=(const HeadlessBackends&) = delete;

  private:
    Engine& engine_;
    ModelLibrary models_;
    Input input_;
    ScriptedInput scriptedInput_{input_};
    PhysicsWorld physics_;
    VehicleSettings vehicleSettings_ = GameVehicleSettings();
    SilentAudioDevice audio_;
    NullRenderer renderer_;
    HeadlessPacing pacing_;
};

}  // namespace lh
