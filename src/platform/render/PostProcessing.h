#pragma once

#include "platform/core/Component.h"

namespace lh {

// Effects over a screen camera's image, before the user interface: bloom around what is
// brighter than the threshold, and colour grading. Each effect switches on its own; the
// graphics options turn them off on slow machines.
class PostProcessing : public Component {
  public:
    bool bloom = true;
    float bloomThreshold = 0.8f;  // brightness 0..1 from which a pixel glows
    float bloomIntensity = 0.6f;
    bool colorGrading = true;
    float postExposure = 0;  // EV: +1 doubles the brightness
    float saturation = 1;
    float contrast = 1;

    void Fields(FieldReader& fields) override;
};

}  // namespace lh
