#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace lh {

enum class LightType { Directional, Spot, Point };
enum class LightShadows { None, Hard, Soft };

// A light source. The first enabled directional light is the sun, the only light that casts
// shadows (soft shadows are drawn hard); spot lights (headlights) and point lights (lamps)
// light what lies within their range, a handful of each at a time.
class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color;
    float intensity = 1;
    float range = 10;      // metres: where spot and point lights fade out
    float spotAngle = 30;  // degrees across the cone
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;

    void Fields(FieldReader& fields) override;
};

}  // namespace lh
