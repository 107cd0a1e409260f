#pragma once

#include "platform/core/Component.h"

namespace lh {

class AudioDevice;

// The ears of the game, on the camera. With several enabled, the one enabled last hears.
class AudioListener : public Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    AudioDevice* device_ = nullptr;
};

}  // namespace lh
