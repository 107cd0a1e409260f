#pragma once

#include "drive/DisplayPacing.h"

namespace lh {

// Headless runs step fixed frames as fast as they can and have no screen to keep awake, so
// the scene's wishes change nothing; providing the twin keeps the scene's code path the same.
class HeadlessPacing : public DisplayPacing {
  public:
    void SetTargetFrameRate(int /*framesPerSecond*/) override {}
    void SetKeepAwake(bool /*keepAwake*/) override {}
};

}  // namespace lh
