#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace lh {

// A flat, unlit piece of the navigation map: a pin, a flag, the land or the tractor marker,
// or, on an object carrying a spline, the road or route line drawn along it. The map is lit
// by nothing, so every shape shows its colour as it is.
class MapShape : public Component {
  public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Above zero, the object's spline becomes a strip this wide (map units).
    float lineWidth = 0;

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
};

}  // namespace lh
