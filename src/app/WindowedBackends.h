#pragma once

#include <memory>

#include "app/GameVehicleSettings.h"
#include "app/WindowPacing.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/Result.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInput.h"
#include "platform/model/ModelLibrary.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/SdlWindow.h"

namespace lh {

class Engine;

// The real backends for a game in a window: SDL for the window and the devices, OpenGL for
// the picture, OpenAL for sound (silent when no sound device opens), Bullet for physics.
class WindowedBackends {
  public:
    // An error when no window can be opened; the caller then runs headless.
    static Result<std::unique_ptr<WindowedBackends>> Create(Engine& engine,
                                                            const WindowOptions& options);
    // Unloads the scene first: its objects still talk to these backends as they go.
    ~WindowedBackends();
    WindowedBackends(const WindowedBackends&) = delete;
    WindowedBackends& operator=(const WindowedBackends&) = delete;

    Renderer& renderer() { return *renderer_; }

  private:
    explicit WindowedBackends(Engine& engine);

    Engine& engine_;
    ModelLibrary models_;
    Input input_;
    SdlInput sdlInput_;
    // Scripts and the typed console press controls and keys alongside the real devices.
    ScriptedInput scriptedInput_{input_, ScriptedInput::Frames::Joins};
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    PhysicsWorld physics_;
    VehicleSettings vehicleSettings_ = GameVehicleSettings();
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<WindowPacing> pacing_;
};

}  // namespace lh
