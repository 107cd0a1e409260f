#pragma once

#include "platform/kits/sky/SkyState.h"

namespace lh {

// Takes the sky's values into the scene: the renderer aims and tints the sun light, sets the
// fog and the dome's colours. The sky calls every output after each recompute.
class SkyOutput {
  public:
    virtual ~SkyOutput() = default;
    virtual void ApplySky(const SkyState& state) = 0;
};

}  // namespace lh
