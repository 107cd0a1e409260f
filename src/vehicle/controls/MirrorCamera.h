#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class Camera;

// Renders a mirror's camera 20 times a second (on scaled time, so it rests while the game is
// paused) instead of every frame; the camera itself stays disabled.
class MirrorCamera : public Component {
  public:
    static constexpr double kInterval = 0.05;

    Ref<Camera> cam;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Sequence RenderLoop();
};

}  // namespace lh
